#pragma once
// What a projection run talks to: a line sink that takes its schedule lines and a
// start-age answerer for a scenario whose start age cannot be used. The list box, the
// schedule file, the print file and the command line each provide a sink.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "common/winsys/handles.h"
#include "planner/model/plan.h"

namespace qm {

struct RunState;

// The figures of one row of the schedule as the row shows them, and the accounts as they
// stand at that moment (in the order the schedule lists them, balances in `currentamt`).
struct RowBalances {
    float age = 0;
    // Investment, Tax Free, Vazarument, Asset Accounts, Equity, Liabilities, Net Worth.
    std::array<float, 7> columns{};
    const account_info* accounts = nullptr;
    int account_count = 0;
    bool accounts_shown = false;  // whether the run shows the accounts' balances
};

// The money of one year of the schedule as its summary shows it (whether or not the run
// shows the summary): the withdrawals, the deposits, the taxes on withdrawals and on
// savings interest, the penalties and the property taxes.
struct YearFlows {
    float age = 0;
    float withdrawals = 0;
    float deposits = 0;
    float withdrawal_taxes = 0;
    float savings_tax = 0;
    float penalties = 0;
    float property_taxes = 0;
};

class LineSink {
public:
    virtual ~LineSink() = default;

    // Called once the run has checked its plan's ages and before it writes anything: an
    // output file is chosen and opened here, and a file's description of the plan
    // written. False ends the run (the sink has shown why, or the user cancelled).
    virtual bool open(HWND owner, Plan& plan);
    // The end of a run whose open succeeded; completed is false when it ended at start-up.
    virtual void close(bool completed);

    // False when nobody reads the lines: the run then makes none of their text.
    virtual bool reads() const = 0;
    // One line; "??" asks for the column header there. Returns the position a list gives
    // the line, otherwise 0.
    virtual int16_t line(const std::string& text) = 0;
    // Bold on or off: only an output file keeps these marks, in silent years too. Only a
    // sink that reads is given them.
    void mark(const char* mark) {
        if (reading_) put_mark(mark);
    }
    // Whether the sink lost lines of the last run (a write failed, or what it wrote could
    // not be put in place); the run then leaves the last plot data file as it was too.
    virtual bool failed() const { return false; }
    // False when the run is to leave the plot data file alone: nobody looks at it.
    virtual bool plots() const { return true; }

    // What the run tells besides its lines, whether or not it makes them: the net worth
    // of every row of the schedule (each year from the start age, then the closing row),
    // each withdrawal the savings could not cover (that much more was taken from
    // Investment Savings: "Savings depleted"), and the end of a run stopped because its
    // debts reached the allowable debt, at the age of the year that reached it.
    virtual void net_worth(float age, float net);
    virtual void overdraft(float age, float amount);
    virtual void debt_stop(float age);
    // The end of a run stopped because a balance or a total is no finite number any more,
    // at the age of the year that made it so, with the schedule's line that says so.
    virtual void number_stop(float age, const std::string& line);
    // Every row of the schedule with all its figures, told just after its net worth.
    virtual void row(const RowBalances& balances);
    // The end of every year of the schedule, after its taxes and penalties are paid.
    virtual void year_flows(const YearFlows& flows);

    // Whether the run is in a year whose lines belong to the schedule: not one below the
    // start age (those years only bring loans and properties up to date). A run makes
    // the sink follow its state while it writes into it.
    bool in_schedule() const;
    void follow(const RunState* run) {
        followed_ = run;
        renew();
    }
    // Whether a line sent now is read: the sink reads, and the line belongs to the
    // schedule. Asked before every line's text is made, so it is one kept answer, renewed
    // wherever it may change: by a sink's constructor and wherever its reads() changes
    // outside a run, and by a run when it starts and stops following, after open and close
    // (where a sink's reads() changes) and whenever its year or its projecting changes.
    bool wanted() const { return wanted_; }
    void renew() {
        reading_ = reads();
        wanted_ = reading_ && in_schedule();
    }

    int16_t send(const char* text) { return wanted() ? send_text(text) : 0; }
    int16_t send(const std::string& text) { return wanted() ? line(text) : 0; }
    // A line whose text make() builds, called only when the line is wanted.
    template <class Make, class = std::enable_if_t<std::is_invocable_r_v<std::string, Make&>>>
    int16_t send(Make&& make) {
        return wanted() ? make_and_send(make) : 0;
    }

protected:
    virtual void put_mark(const char* mark);

private:
    // Kept out of the engine's loops: a line's formatting inlined there would make every
    // silent year pay for its frame and registers.
    template <class Make>
    [[gnu::noinline, gnu::cold]] int16_t make_and_send(Make& make) {
        return line(make());
    }
    [[gnu::cold]] int16_t send_text(const char* text);

    const RunState* followed_ = nullptr;
    bool reading_ = false;
    bool wanted_ = false;
};

// Lines nobody reads: the run computes everything and formats nothing.
class SilentSink : public LineSink {
public:
    bool reads() const override { return false; }
    int16_t line(const std::string&) override { return 0; }
};

// A run that only its caller follows, through the calls of LineSink above: no line is
// made, no file is written.
class RunObserver : public LineSink {
public:
    bool reads() const override { return false; }
    int16_t line(const std::string&) override { return 0; }
    bool plots() const override { return false; }
};

class StartAgeAnswerer {
public:
    virtual ~StartAgeAnswerer() = default;
    // Returns 1 with age_now set to the start age (whole years), 0 when there is none.
    virtual int16_t answer(HWND owner, float& age_now) = 0;
};

// A start age known before the run, such as the command line's --start-age, already
// checked against the prompt's bounds (1 to 120); none answers 0.
class GivenStartAge : public StartAgeAnswerer {
public:
    explicit GivenStartAge(std::optional<float> age) : age_(age) {}
    int16_t answer(HWND owner, float& age_now) override;

private:
    std::optional<float> age_;
};

}  // namespace qm
