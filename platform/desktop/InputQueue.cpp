#include "InputQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#include "Desktop.h"

namespace winsim {

namespace {

// Events of one action follow each other closely, as a device reports them.
constexpr DWORD kEventSpacing = 10;
constexpr DWORD kClockStart = 1000;

struct RawQueue {
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<RawInput> events;
  DWORD clock = kClockStart;
  unsigned long arrivals = 0;  // events queued and wake-ups, ever
  unsigned long seen = 0;      // arrivals when the waiter last looked
};

RawQueue& R() {
  static auto* queue = new RawQueue();
  return *queue;
}

bool IsPointerEvent(const RawInput& e) {
  return e.kind == RawInput::Kind::Move || e.kind == RawInput::Kind::Press || e.kind == RawInput::Kind::Release;
}

// Where the pointer is once every waiting event is taken. Called with the lock held.
POINT PointerAfterQueue(const RawQueue& q) {
  for (auto it = q.events.rbegin(); it != q.events.rend(); ++it) {
    if (IsPointerEvent(*it)) return it->point;
  }
  return Desktop().cursor;
}

void PushLocked(RawQueue& q, RawInput event) {
  if (event.time == 0) {
    q.clock += kEventSpacing;
    event.time = q.clock;
  } else if (event.time > q.clock) {
    q.clock = event.time;
  }
  q.events.push_back(event);
  ++q.arrivals;
  q.arrived.notify_all();
}

}  // namespace

void QueueRawInput(RawInput event) {
  std::lock_guard<std::mutex> lock(R().mutex);
  PushLocked(R(), event);
}

void QueuePointerMove(POINT p, DWORD time) {
  RawQueue& q = R();
  std::lock_guard<std::mutex> lock(q.mutex);
  POINT at = PointerAfterQueue(q);
  if (at.x == p.x && at.y == p.y) return;
  RawInput move;
  move.point = p;
  move.time = time;
  PushLocked(q, move);
}

void QueueButton(MouseButton button, bool down, POINT p, DWORD time) {
  QueuePointerMove(p, time);
  RawInput press;
  press.kind = down ? RawInput::Kind::Press : RawInput::Kind::Release;
  press.point = p;
  press.button = button;
  press.time = time;
  QueueRawInput(press);
}

void QueueKey(UINT vk, bool down, DWORD time) {
  RawInput key;
  key.kind = down ? RawInput::Kind::KeyDown : RawInput::Kind::KeyUp;
  key.vk = vk;
  key.time = time;
  QueueRawInput(key);
}

void PauseInput(DWORD milliseconds) {
  std::lock_guard<std::mutex> lock(R().mutex);
  R().clock += milliseconds;
}

DWORD InputClock() {
  std::lock_guard<std::mutex> lock(R().mutex);
  return R().clock;
}

void WakeInputWaiters() {
  std::lock_guard<std::mutex> lock(R().mutex);
  ++R().arrivals;
  R().arrived.notify_all();
}

void WaitForRawInput(std::chrono::milliseconds timeout) {
  RawQueue& q = R();
  std::unique_lock<std::mutex> lock(q.mutex);
  // Input that the waiter has not seen yet ends the wait at once; input that
  // it saw and left waiting (its loop's filter leaves input alone) does not.
  if (q.arrivals == q.seen) q.arrived.wait_for(lock, timeout, [&] { return q.arrivals != q.seen; });
  q.seen = q.arrivals;
}

std::optional<RawInput> TakeRawInput() {
  std::lock_guard<std::mutex> lock(R().mutex);
  if (R().events.empty()) return std::nullopt;
  RawInput event = R().events.front();
  R().events.pop_front();
  return event;
}

bool HasRawInput() {
  std::lock_guard<std::mutex> lock(R().mutex);
  return !R().events.empty();
}

void ResetRawInput() {
  std::lock_guard<std::mutex> lock(R().mutex);
  R().events.clear();
  R().clock = kClockStart;
}

}  // namespace winsim
