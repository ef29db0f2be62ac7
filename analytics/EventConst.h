/*
 * Holds the event names as compile-time strings, so that senders share one spelling. EventLogger
 * cleans keys and values but passes the name on unchanged, so the text here is exactly what the
 * analytics services receive. Changing a text therefore starts a new event and splits its reports,
 * while renaming a constant affects only the C++ code.
 */
#pragma once
// The names of the events the game sends. The key is "action" unless the sender's own code
// says otherwise.
class EventConst {
public:
    static constexpr const char* GAME_OPEN = "game_open";
    static constexpr const char* MAIN_WINDOW = "main_window";
    static constexpr const char* GUIDANCE = "Guidance";
    // The text sent differs from the constant's name, so search reports for "start_game".
    static constexpr const char* PLAY_GAME = "start_game";
    static constexpr const char* PLAY_CONNECTLINE = "level_connectline";
    static constexpr const char* PLAY_ONELINE = "level_oneline";
    static constexpr const char* PLAY_ROLLINGPAINT = "level_rollingpaint";
    static constexpr const char* PLAY_ONELINEPAINT = "level_onelinepaint";
    static constexpr const char* PLAY_FLODINGBLOCK = "level_flodingblock";
    static constexpr const char* PLAY_SIXBLOCK = "level_sixblock";
    static constexpr const char* PLAY_JIGSAW = "level_jigsaw";
    static constexpr const char* PLAY_ESCAPE = "level_escapeblock";
    static constexpr const char* PLAY_ROLLBALL = "level_rollball";
    // Unlike the level names above, this text has no "level_" prefix, so a filter on that prefix
    // misses it.
    static constexpr const char* PLAY_CHALLENGE = "cash_challenge";
    static constexpr const char* UNLOCK_GAMETYPE = "unlock_gametype";
    static constexpr const char* UNLCOK_STAGE = "unlock_stage";
    static constexpr const char* PROPS = "props";
    static constexpr const char* AD_PLACE = "ad_place";
    static constexpr const char* WATCH_VIDEO_TRY = "watch_video_try";
    static constexpr const char* WATCH_VIDEO = "watch_video";
    static constexpr const char* PLAY_VIDEO_PLATFORM = "play_video_platform";
    static constexpr const char* PLAY_INTERSTITIAL_PLATFORM = "play_interstitial_platform";
    static constexpr const char* Interstitial_try = "interstitial_try";
    static constexpr const char* INTERSTITIALAD_SUCCEED = "interstitial_ad_success";
    static constexpr const char* SIGN_WINDOW = "sign_window";
    // The text of this name and the next does not carry the NO_AD part of the constant.
    static constexpr const char* SIGN_REWARD_NO_AD_TRY = "sign_reward_try";
    static constexpr const char* SIGN_REWARD_NO_AD = "sign_reward";
    static constexpr const char* LEVELBOX_NO_DOUBLE = "level_reward";
    static constexpr const char* MISSION_REWARD = "mission_reward";
    static constexpr const char* SHAREAPP = "share_app";
    static constexpr const char* SHARE_REWARD = "share_reward";
    static constexpr const char* RATEUS = "rate_us";
    // Letter case is kept on the way out, so reports have to be matched with these capitals.
    static constexpr const char* FB_LOGIN = "FacebookLogin";
    static constexpr const char* RANK_TRY = "rank_try";
    static constexpr const char* RANK_SUCCESS = "rank_success";
    static constexpr const char* PLAY_ACTIVITY = "play_activity";
    static constexpr const char* ACTIVITY_REWARD = "activity_reward";
    // This text and the next begin differently, "spuer" and "super", so one prefix search does not
    // find both.
    static constexpr const char* SUPER_PAINTER_ACTIVITY = "spuerPainterPlay_activity";
    static constexpr const char* SUPER_PAINTER_ACTIVITY_REWARD = "superPainterActivity_reward";
};
