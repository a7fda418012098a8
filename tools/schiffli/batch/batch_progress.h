#ifndef SCHIFFLI_TOOLS_BATCH_PROGRESS_H
#define SCHIFFLI_TOOLS_BATCH_PROGRESS_H

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

// How many files of a batch are finished, and how.
struct BatchCounts {
    int done = 0;
    int failed = 0;
    int skipped = 0;
    int warned = 0; // converted with warnings
};

// Reports a batch as its files finish, from any thread. On a terminal a bar
// is redrawn in place, with failures printed above it; elsewhere each file
// gets one plain line.
class BatchProgress {
public:
    // What several files came to, told together in one write.
    class Lines {
    public:
        // warned: the conversion gave warnings.
        void Converted(const std::string& input, const std::string& output, bool warned = false);
        // The output was left as it was: it is up to date.
        void Skipped(const std::string& input, const std::string& output);
        void Failed(const std::string& message);
        // A line "warning: message" about a file, converted or not yet finished.
        void Warned(const std::string& message);

    private:
        friend class BatchProgress;
        enum class Kind { Converted, ConvertedWarned, Skipped, Failed, Warned };
        struct Line {
            Kind kind;
            std::string text;
        };
        std::vector<Line> m_lines;
    };

    BatchProgress(int total, std::FILE* stream, bool terminal);

    void Tell(const Lines& lines);
    void Converted(const std::string& input, const std::string& output);
    void Skipped(const std::string& input, const std::string& output);
    void Failed(const std::string& message);
    void Warned(const std::string& message);
    // Removes the bar; the counts of the whole batch.
    BatchCounts Finish();
    // Removes the bar and prints no more: the batch was interrupted.
    BatchCounts Stop();

private:
    void count(const Lines::Line& line, bool& clean, std::string& out);
    std::string bar() const;
    void clearBar();

    std::mutex m_mutex;
    std::FILE* m_stream;
    bool m_terminal;
    int m_total;
    int m_done = 0;
    int m_failed = 0;
    int m_skipped = 0;
    int m_warned = 0;
    bool m_stopped = false;
};

#endif
