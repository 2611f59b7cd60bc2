#include "client/services/action_feedback.h"
#include "client/services/gameplay_texts.h"

#include <benchmark/benchmark.h>

namespace {

// A receipt listing this many distinct items: the size that froze the main thread for half
// a minute while each item searched the lines before it.
constexpr int DISTINCT = 80000;

void group_distinct_rewards(benchmark::State& state)
{
    QJsonArray items;
    for (int i = 0; i < DISTINCT; ++i) {
        items.append(QJsonObject{{"name", QString("材料%1").arg(i)}, {"count", i % 7 + 1}});
    }
    for (auto _ : state) {
        const action_feedback::RewardLines rewards = action_feedback::reward_lines(items, 30);
        const QString system = gameplay_texts::reward_system_line("奖励结算：", rewards.lines, rewards.total);
        benchmark::DoNotOptimize(system);
        if (rewards.total != DISTINCT) {
            state.SkipWithError("grouping failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * items.size());
}

}  // namespace

BENCHMARK(group_distinct_rewards)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
