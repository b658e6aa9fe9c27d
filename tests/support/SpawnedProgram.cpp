/*
 * Starts a program with posix_spawn, its output going to files in the scratch folder, and polls
 * for its end. BackgroundProgram owns the child: it is reaped exactly once, either by Wait, which
 * keeps the status, or by the destructor, which kills it first. RunProgram wraps one such object
 * and reads the files after the child is gone.
 */
#include "SpawnedProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

// Drops each variable named in `changes`, then appends those with a value, so no changed name
// appears twice. With HOME=/a and TZ=UTC, setting HOME to /b and removing TZ leaves only HOME=/b.
std::vector<std::string> ChangedEnvironment(const EnvironmentChanges& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (changes.count(text.substr(0, text.find('='))) == 0) entries.push_back(text);
    }
    for (const auto& [name, value] : changes) {
        if (value) entries.push_back(name + "=" + *value);
    }
    return entries;
}

// The pointers lead into `strings`, which must stay alive and unchanged while they are used. The
// closing null marks the end for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

// A file that cannot be opened reads as empty.
std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

BackgroundProgram::BackgroundProgram(std::vector<std::string> line,
                                     const std::filesystem::path& scratch,
                                     const EnvironmentChanges& environment) {
    std::vector<std::string> variables = ChangedEnvironment(environment);
    std::vector<char*> argv = Pointers(line);
    std::vector<char*> envp = Pointers(variables);
    const std::string out = (scratch / "stdout").string();
    const std::string err = (scratch / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These opens happen in the child, so `scratch` must already exist. O_TRUNC clears the output
    // of an earlier run.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    // A signal ignored by the parent stays ignored in a new program unless it is reset.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    // posix_spawn does not search PATH, so the first entry must be a path. After a failure m_pid
    // may hold anything; -1 tells Wait and the destructor that there is no child.
    if (posix_spawn(&m_pid, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) {
        m_pid = -1;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

BackgroundProgram::~BackgroundProgram() {
    // Once a status is stored the child is reaped and its id may belong to another process, so it
    // must not be signalled.
    if (m_pid > 0 && !m_status) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

std::optional<int> BackgroundProgram::Wait(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!m_status && m_pid > 0) {
        int status = 0;
        // Checked before the deadline, so a limit of 0, as Running uses, still asks once.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_status = status;
        } else if (std::chrono::steady_clock::now() >= deadline) {
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return m_status;
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& scratch, const EnvironmentChanges& environment,
                      std::chrono::milliseconds limit) {
    std::vector<std::string> line{program};
    line.insert(line.end(), args.begin(), args.end());
    ProgramRun run;
    {
        // The block ends the child's life before its output is read below.
        BackgroundProgram started(line, scratch, environment);
        if (started.Pid() > 0) {
            const std::optional<int> status = started.Wait(limit);
            run.stopped = !status;
            // A program still running at the limit dies of SIGKILL with `started`.
            if (!status) {
                run.status = 128 + SIGKILL;
            } else {
                // Exit status 3 gives 3; death by SIGTERM, signal 15, gives 143.
                run.status = WIFEXITED(*status) ? WEXITSTATUS(*status) : 128 + WTERMSIG(*status);
            }
        }
    }
    run.out = ReadWholeFile(scratch / "stdout");
    run.err = ReadWholeFile(scratch / "stderr");
    return run;
}
