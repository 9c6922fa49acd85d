#include "app/BackgroundWork.h"

#include <QThread>

namespace tavrelo {

BackgroundWork::BackgroundWork(QObject* parent) : QObject(parent) {}

BackgroundWork::~BackgroundWork() {
  if (thread_ == nullptr) return;
  thread_->wait();
  delete thread_;
}

void BackgroundWork::Start(std::function<void()> work, std::function<void()> done) {
  if (thread_ != nullptr) return;
  thread_ = QThread::create(std::move(work));
  // "finished" comes from the worker and is queued behind every call the work posted.
  connect(thread_, &QThread::finished, this, [this, done = std::move(done)] {
    thread_->deleteLater();
    thread_ = nullptr;
    done();
  });
  thread_->start();
}

void BackgroundWork::Post(std::function<void()> call) {
  QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

}  // namespace tavrelo
