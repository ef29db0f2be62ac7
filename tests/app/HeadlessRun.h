#pragma once
// The real game_headless program as a person or CI runs it, for the tests of scripted sessions:
// in a folder of its own (its screenshots land there), on a fresh preference folder and the
// assets whose servers are on the loopback, its output kept apart.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace headlessrun {

struct HeadlessRun {
    int status = -1;  // the exit code; -1 when the program did not end normally
    std::string out, err;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// game_headless in `dir` with `args`, its own data folder and the loopback assets; its output kept
// apart.
inline HeadlessRun RunHeadless(const std::vector<std::string>& args, const std::string& dir,
                               const std::string& assets = GAME_LOOPBACK_ASSETS) {
    const std::string outPath = dir + "/stdout.txt", errPath = dir + "/stderr.txt";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("GAME_ASSETS=", 0) != 0 && v.rfind("GAME_DATA_DIR=", 0) != 0 &&
            v.rfind("GAME_DEBUG=", 0) != 0)
            env.push_back(v);
    }
    env.push_back("GAME_ASSETS=" + assets);
    env.push_back("GAME_DATA_DIR=" + dir + "/data");
    std::vector<char*> envp, argv;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string program = GAME_HEADLESS_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> a = args;
    for (auto& v : a) argv.push_back(v.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addchdir_np(&files, dir.c_str());
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    HeadlessRun run;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        ADD_FAILURE() << program << " could not be started";
        return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    return run;
}

inline std::string OpenWindowsLine(const std::string& out) {
    const std::string key = "headless: open windows: ";
    const size_t at = out.find(key);
    if (at == std::string::npos) return "";
    return out.substr(at + key.size(), out.find('\n', at) - at - key.size());
}

// The error lines of a run, less those about a window layout the assets do not have yet: the game
// logs those at every start-up until the window is built.
inline std::vector<std::string> UnexpectedErrors(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("[error]", 0) != 0) continue;
        const size_t at = line.find("Window/");
        if (at != std::string::npos) {
            const size_t end = line.find_first_of("'\" ", at);
            const std::string layout = line.substr(at, end == std::string::npos ? end : end - at);
            if (!std::filesystem::exists(std::string(GAME_LOOPBACK_ASSETS) + "/" + layout + ".json"))
                continue;
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace headlessrun
