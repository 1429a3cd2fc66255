#pragma once

#include <QImage>

#include <atomic>
#include <future>
#include <utility>

namespace engine {

// A picture made on a worker for the GUI thread: queued, running, or given up before it ran.
// The picture is the worker's until it is done, then the GUI thread's to take: moved, never
// copied.
struct PictureJob {
    // On the worker: whether to make it (it was not given up meanwhile).
    bool begin() {
        int queued = 0;
        return state_.compare_exchange_strong(queued, 1);
    }
    void finish(QImage made) {
        image_ = std::move(made);
        done_.set_value();
    }
    // Whether it had not begun, and now never will.
    bool giveUp() {
        int queued = 0;
        return state_.compare_exchange_strong(queued, 2);
    }
    // The GUI thread's: the picture once made, waited for while under way. Null when it was
    // given up before it began.
    QImage take() {
        if (giveUp()) return {};
        result_.wait();
        return std::move(image_);
    }

private:
    std::atomic<int> state_{0};
    QImage image_;
    std::promise<void> done_;
    std::shared_future<void> result_ = done_.get_future().share();
};

}  // namespace engine
