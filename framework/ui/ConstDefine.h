#pragma once
// Constants shared by the windows and the effects drawn over them.
struct ConstDefine {
    // The highest sorting order any window part may get; also bounds the pop-up layer counter.
    static constexpr int MAX_UIDEPTH = 29999;
};
