#include "app/BackgroundWork.h"

#include <QThread>

namespace tavrelo {

BackgroundWork::BackgroundWork(QObject* parent) : QObject(parent) {}

BackgroundWork::~BackgroundWork() {
  if (thread_ == nullptr) return;
  thread_->wait();
  delete thread_;
}

void BackgroundWork::Start(Request request) {
  thread_ = QThread::create(std::move(request.work));
  // "finished" comes from the worker and is queued behind every call the work posted.
  connect(thread_, &QThread::finished, this, [this, done = std::move(request.done)] {
    thread_->deleteLater();
    thread_ = nullptr;
    done();
    if (waiting_ && !busy()) {
      Request next = std::move(*waiting_);
      waiting_.reset();
      Start(std::move(next));
    }
  });
  thread_->start();
}

void BackgroundWork::Post(std::function<void()> call) {
  QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

}  // namespace tavrelo
