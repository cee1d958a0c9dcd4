// Fire-and-forget sound: files are decoded with libsndfile and played on a thread of their own,
// so a sound goes on while the program blocks in a pause. Without a file or an audio device
// nothing plays and nothing is said.
#include <sndfile.h>

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>

#include "platform/app.h"
#include "platform/services.h"
#include "platform/sound_internal.h"

namespace plat {
namespace detail {
namespace {

struct SoundState {
  std::vector<std::string> log;
  bool enabled = true;
  std::string dir;                       // empty: the data folder's sounds/
  QThread* thread = nullptr;
  QObject* context = nullptr;            // lives in `thread`; parents the playing buffers
  std::map<std::string, std::shared_ptr<const DecodedSound>> cache;  // player thread only
  std::atomic<int> started{0};
};

SoundState& sound() {
  static SoundState s;
  return s;
}

std::shared_ptr<const DecodedSound> cachedSound(const std::string& path) {
  auto& cache = sound().cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto decoded = std::make_shared<DecodedSound>(decodeSound(path));
  if (!decoded->valid()) return nullptr;  // not cached: the file may appear later
  cache.emplace(path, decoded);
  return decoded;
}

// Our samples in the device's own format, when it does not take 16-bit at our rate:
// linear resampling, channels copied or mixed down.
QByteArray convert(const DecodedSound& in, const QAudioFormat& out) {
  const int outCh = out.channelCount(), outRate = out.sampleRate();
  const int bytes = out.bytesPerSample();
  if (outCh <= 0 || outRate <= 0 || bytes <= 0) return {};
  const int64_t inFrames = static_cast<int64_t>(in.samples.size()) / in.channels;
  const int64_t outFrames = inFrames * outRate / in.sampleRate;
  QByteArray pcm(static_cast<qsizetype>(outFrames * outCh * bytes), Qt::Uninitialized);
  char* p = pcm.data();
  auto at = [&](int64_t frame, int ch) {
    return static_cast<float>(in.samples[static_cast<std::size_t>(std::min(frame, inFrames - 1) * in.channels + ch)]);
  };
  for (int64_t i = 0; i < outFrames; ++i) {
    const double pos = static_cast<double>(i) * in.sampleRate / outRate;
    const auto f0 = static_cast<int64_t>(pos);
    const auto t = static_cast<float>(pos - static_cast<double>(f0));
    for (int c = 0; c < outCh; ++c) {
      float v = 0;
      if (outCh == 1) {
        for (int k = 0; k < in.channels; ++k) v += at(f0, k) + (at(f0 + 1, k) - at(f0, k)) * t;
        v /= static_cast<float>(in.channels);
      } else {
        const int k = std::min(c, in.channels - 1);
        v = at(f0, k) + (at(f0 + 1, k) - at(f0, k)) * t;
      }
      const float unit = v / 32768.0f;
      switch (out.sampleFormat()) {
        case QAudioFormat::UInt8: *reinterpret_cast<uint8_t*>(p) = static_cast<uint8_t>(unit * 127.0f + 128.0f); break;
        case QAudioFormat::Int16: { const auto s = static_cast<int16_t>(v); std::memcpy(p, &s, 2); break; }
        case QAudioFormat::Int32: { const auto s = static_cast<int32_t>(v) * 65536; std::memcpy(p, &s, 4); break; }
        case QAudioFormat::Float: std::memcpy(p, &unit, 4); break;
        default: return {};
      }
      p += bytes;
    }
  }
  return pcm;
}

// On the player thread.
void startPlaying(const std::string& path) {
  const auto clip = cachedSound(path);
  if (!clip) return;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return;

  QAudioFormat format;
  format.setSampleRate(clip->sampleRate);
  format.setChannelCount(clip->channels);
  format.setSampleFormat(QAudioFormat::Int16);
  QByteArray pcm;
  if (device.isFormatSupported(format)) {
    pcm = QByteArray(reinterpret_cast<const char*>(clip->samples.data()),
                     static_cast<qsizetype>(clip->samples.size() * sizeof(int16_t)));
  } else {
    format = device.preferredFormat();
    pcm = convert(*clip, format);
  }
  if (pcm.isEmpty()) return;

  auto* buffer = new QBuffer(sound().context);
  buffer->setData(pcm);
  buffer->open(QIODevice::ReadOnly);
  auto* sink = new QAudioSink(device, format, buffer);
  // The buffer owns the sink: both go when the sound has run out.
  QObject::connect(sink, &QAudioSink::stateChanged, buffer, [sink, buffer](QAudio::State st) {
    if (st == QAudio::IdleState) sink->stop();
    if (st == QAudio::IdleState || st == QAudio::StoppedState) buffer->deleteLater();
  });
  sink->start(buffer);
  if (sink->error() != QAudio::NoError) {
    buffer->deleteLater();
    return;
  }
  ++sound().started;
}

void ensurePlayer() {
  SoundState& s = sound();
  if (s.thread) return;
  s.thread = new QThread;
  s.thread->setObjectName("sound");
  s.context = new QObject;
  s.context->moveToThread(s.thread);
  s.thread->start();
  qAddPostRoutine(shutdownSound);
}

// A name is a file of the sounds folder, never a path.
bool plainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

std::vector<std::string>& soundLog() { return sound().log; }
void setSoundEnabled(bool on) { sound().enabled = on; }
void setSoundDir(const std::string& dir) { sound().dir = dir; }
int soundsStarted() { return sound().started.load(); }

DecodedSound decodeSound(const std::string& path) {
  DecodedSound out;
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return out;
  // Our sounds are a fraction of a second; anything far longer is not one of them.
  constexpr sf_count_t kMaxFrames = 10 * 192000;
  if (info.channels > 0 && info.channels <= 8 && info.samplerate > 0 && info.frames > 0 &&
      info.frames <= kMaxFrames) {
    out.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t got = sf_readf_short(f, out.samples.data(), info.frames);
    out.samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(got, 0) * info.channels));
    out.sampleRate = info.samplerate;
    out.channels = info.channels;
  }
  sf_close(f);
  if (!out.valid()) out = {};
  return out;
}

void drainSounds() {
  SoundState& s = sound();
  if (s.thread) QMetaObject::invokeMethod(s.context, [] {}, Qt::BlockingQueuedConnection);
}

void shutdownSound() {
  SoundState& s = sound();
  if (!s.thread) return;
  // The context goes with its thread: a deferred delete runs when the thread finishes.
  QMetaObject::invokeMethod(s.context, [ctx = s.context] {
    qDeleteAll(ctx->children());
    ctx->deleteLater();
  }, Qt::BlockingQueuedConnection);
  s.thread->quit();
  s.thread->wait();
  delete s.thread;
  s.context = nullptr;
  s.thread = nullptr;
  s.cache.clear();
}

}  // namespace detail

void playSound(const std::string& name) {
  detail::SoundState& s = detail::sound();
  s.log.push_back(name);
  if (!s.enabled || !detail::plainName(name) || !QCoreApplication::instance()) return;
  const std::string path = (s.dir.empty() ? dataPath("sounds") : s.dir) + "/" + name;
  detail::ensurePlayer();
  QMetaObject::invokeMethod(s.context, [path] { detail::startPlaying(path); }, Qt::QueuedConnection);
}

}  // namespace plat
