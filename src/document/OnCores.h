// SPDX-License-Identifier: GPL-3.0-or-later
// Work shared out over the machine's cores: a long report's texts are set,
// and its pages written, each on whichever core is free.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace Document {

// Runs work(state, i) for every i below `count`, in the order of i as each
// core becomes free, and then finish(state) on each core; every core has a
// State of its own, made, used and ended on that core.
template <class State, class Work, class Finish>
void ForEachOnCores(std::size_t count, const Work& work, const Finish& finish)
{
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        State state;
        for (std::size_t i = next++; i < count; i = next++) work(state, i);
        finish(state);
    };
    std::vector<std::jthread> threads;
    for (std::size_t t = 1; t < std::min(cores, count); ++t) threads.emplace_back(worker);
    worker();
}

}  // namespace Document
