// The loss and expense vouchers on the ten-year database (BenchData.h): opening each screen,
// moving through its vouchers, refreshing, storing a loss line and an expense line. Works on
// a copy of the cached database, so every run starts from the same rows.
#include "BenchData.h"

#include "db/Database.h"
#include "db/ProgramState.h"
#include "db/ResultSet.h"
#include "db/SqlText.h"
#include "ledger/ExpenseVoucherScreen.h"
#include "ledger/LossExpenseBook.h"
#include "ledger/LossVoucherScreen.h"
#include "widgets/ErrorHandler.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <benchmark/benchmark.h>

namespace {

using benchdata::articleCode;
using benchdata::kArticles;
// Header rows for these two voucher numbers are inserted by openBenchDatabase, so the store
// benchmarks have vouchers to add to.
const QString kLossVoucher = QStringLiteral("BS9999991_001");
const QString kExpenseVoucher = QStringLiteral("ZC9999991_001");

// Must run before the benchmarks, which all use the shared connection. It opens the working copy
// in the temporary folder, sets the operator, adds the two bench headers, then caches the table
// names.
void openBenchDatabase()
{
    const QString dir = QDir::tempPath() + QStringLiteral("/jxc_ledger_voucher_bench/");
    myvar::setProgramDir(dir);
    myvar::operatorCode = QStringLiteral("1001");
    myvar::operatorName = QStringLiteral("管理员");
    Database& db = Database::shared();
    db.open(benchdata::workingCopy(dir));
    db.exec(QStringLiteral("insert into J_bsb(pzh,bsrq,czy) values(") + quoted(kLossVoucher)
            + QStringLiteral(",'2026/1/1','管理员')"));
    db.exec(QStringLiteral("insert into J_zcb(pzh,zcrq,czy) values(") + quoted(kExpenseVoucher)
            + QStringLiteral(",'2026/1/1','管理员')"));
    myvar::tableNames = db.tableNames();
}

template <class Form>
void BM_OpenScreen(benchmark::State& state)
{
    // A new screen is built and filled in each iteration, so construction and the first fill are
    // both counted.
    for (auto _ : state) {
        Form screen;
        screen.FormShow();
        benchmark::DoNotOptimize(screen.currentNumber());
    }
}
BENCHMARK(BM_OpenScreen<TForm16>)->Name("BM_OpenLossScreen")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenScreen<TForm18>)->Name("BM_OpenExpenseScreen")->Unit(benchmark::kMillisecond);

template <class Form>
void BM_NavigateNext(benchmark::State& state)
{
    // The screen is opened once, outside the timed loop.
    Form screen;
    screen.FormShow();
    for (auto _ : state) {
        // After the header set reports eof, the iteration calls BitBtn1Click instead of
        // BitBtn3Click.
        if (screen.header()->eof())
            screen.BitBtn1Click();
        else
            screen.BitBtn3Click();
    }
}
BENCHMARK(BM_NavigateNext<TForm16>)->Name("BM_NavigateLossNext")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavigateNext<TForm18>)->Name("BM_NavigateExpenseNext")->Unit(benchmark::kMillisecond);

void BM_StoreLossLine(benchmark::State& state)
{
    // `next` is static, so it keeps counting across repeated runs of this benchmark in one process
    // and no voucher gets the same article twice.
    static int next = 0; // each article once per voucher
    Database& db = Database::shared();
    for (auto _ : state) {
        const int a = next++;
        // The first kArticles lines go to kLossVoucher; after that the first ten characters
        // "BS9999991_" take a / kArticles, so a = kArticles gives "BS9999991_1".
        const QString voucher = a < kArticles ? kLossVoucher : kLossVoucher.left(10) + QString::number(a / kArticles);
        if (a % kArticles == 0 && a > 0) {
            // Each new voucher's header is inserted with the timer paused, so only the line store
            // is measured.
            state.PauseTiming();
            db.exec(QStringLiteral("insert into J_bsb(pzh) values(") + quoted(voucher) + QLatin1Char(')'));
            state.ResumeTiming();
        }
        const LossLineEntry entry{voucher, articleCode(a % kArticles), QStringLiteral("个"), QStringLiteral("12.5"),
                                  QStringLiteral("3"), QStringLiteral("损坏"), QStringLiteral("2026/1/1"),
                                  QStringLiteral("仓库漏水")};
        if (storeLossLine(entry, db) != BookOutcome::Stored)
            state.SkipWithError("line not stored");
    }
}
BENCHMARK(BM_StoreLossLine)->Unit(benchmark::kMillisecond);

void BM_StoreExpense(benchmark::State& state)
{
    // Document numbers B0, B1 and onward all go to the one expense voucher. Being static, they
    // stay distinct across repeated runs in one process.
    static int next = 0;
    Database& db = Database::shared();
    for (auto _ : state) {
        const ExpenseEntry entry{kExpenseVoucher,   QStringLiteral("B%1").arg(next++), QStringLiteral("房租"),
                                 QStringLiteral("10"), QDate(2026, 1, 2),                QStringLiteral("房租"),
                                 QString()};
        if (storeExpense(entry, db) != BookOutcome::Stored)
            state.SkipWithError("expense not stored");
    }
}
BENCHMARK(BM_StoreExpense)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    JxcApplication app(argc, argv); // the program's own, as it runs
    // benchmark::Initialize takes the benchmark flags out of argv after the application has seen
    // them, and the database is opened before any benchmark runs.
    benchmark::Initialize(&argc, argv);
    openBenchDatabase();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Database::shared().close();
    return 0;
}
