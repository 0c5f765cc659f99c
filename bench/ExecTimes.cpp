// Times whole processes, exec to exit, with standard output and error to
// /dev/null; a command's standard input is the file after its "<". The
// commands take turns, round after round; each one's median time is
// printed with its ratio to the last command's, and its peak memory.
//
//   exec_times ROUNDS 'COMMAND ARGS... < FILE' ... 'PEER ARGS... < FILE'

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Command {
    std::vector<std::string> words;
    std::string input = "/dev/null";
};

Command Parse(const std::string& line)
{
    std::istringstream stream(line);
    Command command;
    for (std::string word; stream >> word;) {
        if (word == "<") {
            stream >> command.input;
        } else {
            command.words.push_back(word);
        }
    }
    return command;
}

struct Run {
    double ms = -1;  // negative when the command could not run
    long peakKiB = 0;
};

Run RunOnce(Command command)
{
    std::vector<char*> argv;
    for (std::string& word : command.words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open(command.input.c_str(), O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0) _exit(127);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Run run;
    if (WIFEXITED(status) && WEXITSTATUS(status) != 127) {
        run.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        run.peakKiB = usage.ru_maxrss;
    }
    return run;
}

template <typename T>
T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: exec_times ROUNDS 'COMMAND < FILE'... 'PEER < FILE'\n");
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    const std::vector<std::string> lines(argv + 2, argv + argc);
    std::vector<std::vector<double>> times(lines.size());
    std::vector<std::vector<long>> peaks(lines.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Run run = RunOnce(Parse(lines[i]));
            if (run.ms < 0) {
                std::fprintf(stderr, "exec_times: '%s' could not run\n", lines[i].c_str());
                return 1;
            }
            times[i].push_back(run.ms);
            peaks[i].push_back(run.peakKiB);
        }
    }
    const double peer = Median(times.back());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double median = Median(times[i]);
        std::printf("%8.3f ms %6.2f x %7ld KiB  %s\n", median, median / peer, Median(peaks[i]), lines[i].c_str());
    }
    return 0;
}
