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
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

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

// Never destroyed: the player thread may still be busy while the process exits.
SoundState& sound() {
  static auto* s = new SoundState;
  return *s;
}

std::shared_ptr<const DecodedSound> cachedSound(const std::string& path) {
  auto& cache = sound().cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto decoded = std::make_shared<DecodedSound>(decodeSound(path));
  if (!decoded->valid()) return nullptr;  // not cached: the file may appear later
  if (cache.empty()) logState("sound", path);
  cache.emplace(path, decoded);
  return decoded;
}

// Our samples in the device's own format, when it does not take 16-bit at our rate.
QByteArray convert(const DecodedSound& in, const QAudioFormat& out) {
  const int bytes = out.bytesPerSample();
  const std::vector<float> v = resampleSound(in, out.sampleRate(), out.channelCount());
  if (v.empty() || bytes <= 0) return {};
  QByteArray pcm(static_cast<qsizetype>(v.size()) * bytes, Qt::Uninitialized);
  char* p = pcm.data();
  for (float unit : v) {
    switch (out.sampleFormat()) {
      case QAudioFormat::UInt8: *reinterpret_cast<uint8_t*>(p) = static_cast<uint8_t>(unit * 127.0f + 128.0f); break;
      case QAudioFormat::Int16: { const auto x = static_cast<int16_t>(unit * 32767.0f); std::memcpy(p, &x, 2); break; }
      case QAudioFormat::Int32: { const auto x = static_cast<int32_t>(static_cast<double>(unit) * 2147483647.0); std::memcpy(p, &x, 4); break; }
      case QAudioFormat::Float: std::memcpy(p, &unit, 4); break;
      default: return {};
    }
    p += bytes;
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
  // The audio backend is alive by now. A process that ends without taking the application
  // object down must still stop the player before the backend's own statics go.
  static std::once_flag atExit;
  std::call_once(atExit, [] { std::atexit([] { shutdownSound(); }); });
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

// Linear interpolation between neighbouring frames; a mono target mixes the channels down,
// a wider one repeats the last channel.
std::vector<float> resampleSound(const DecodedSound& in, int rate, int channels) {
  if (!in.valid() || rate <= 0 || channels <= 0) return {};
  const int64_t inFrames = static_cast<int64_t>(in.samples.size()) / in.channels;
  const int64_t outFrames = inFrames * rate / in.sampleRate;
  std::vector<float> out;
  out.reserve(static_cast<std::size_t>(outFrames * channels));
  auto at = [&](int64_t frame, int ch) {
    const int64_t f = std::min(frame, inFrames - 1);
    return static_cast<float>(in.samples[static_cast<std::size_t>(f * in.channels + ch)]) / 32768.0f;
  };
  auto sample = [&](int64_t f0, float t, int ch) { return at(f0, ch) + (at(f0 + 1, ch) - at(f0, ch)) * t; };
  for (int64_t i = 0; i < outFrames; ++i) {
    const double pos = static_cast<double>(i) * in.sampleRate / rate;
    const auto f0 = static_cast<int64_t>(pos);
    const auto t = static_cast<float>(pos - static_cast<double>(f0));
    for (int c = 0; c < channels; ++c) {
      if (channels == 1) {
        float v = 0;
        for (int k = 0; k < in.channels; ++k) v += sample(f0, t, k);
        out.push_back(v / static_cast<float>(in.channels));
      } else {
        out.push_back(sample(f0, t, std::min(c, in.channels - 1)));
      }
    }
  }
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
