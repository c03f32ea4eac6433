#include "engine/backend/web/WebAudioBackend.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kRate = 44100;
constexpr int kVoices = 32;
constexpr int kMaxAsk = 8192;

// The worklet keeps a queue of mixed blocks and asks for more below LOW, up to TARGET samples
// (about 35 and 70 ms): short enough for a strike to sound with its hit, long enough for a frame
// or two that run late. The script below is JavaScript, kept out of the C++ formatter's way.
// clang-format off
EM_JS(int, lf_audio_open, (void* backend, int rate), {
    if (typeof AudioWorkletNode === 'undefined') return 0;
    var code = "const LOW = 1536, TARGET = 3072;" +
        "class Out extends AudioWorkletProcessor {" +
        "  constructor() { super(); this.queue = []; this.at = 0; this.queued = 0; this.asked = 0;" +
        "    this.port.onmessage = (e) => { this.queue.push(e.data); this.queued += e.data.length; this.asked = 0; }; }" +
        "  process(inputs, outputs) {" +
        "    const out = outputs[0][0]; let i = 0;" +
        "    while (i < out.length && this.queue.length) {" +
        "      const b = this.queue[0], n = Math.min(out.length - i, b.length - this.at);" +
        "      out.set(b.subarray(this.at, this.at + n), i); i += n; this.at += n; this.queued -= n;" +
        "      if (this.at === b.length) { this.queue.shift(); this.at = 0; } }" +
        "    out.fill(0, i);" +
        "    if (this.queued < LOW && !this.asked) { this.asked = TARGET - this.queued; this.port.postMessage(this.asked); }" +
        "    return true; } }" +
        "registerProcessor('lanefighter-output', Out);";
    var ctx;
    try {
        ctx = new AudioContext({ sampleRate: rate, latencyHint: 'interactive' });
    } catch (e) {
        return 0;
    }
    var url = URL.createObjectURL(new Blob([code], { type: 'text/javascript' }));
    Module.audioContext = ctx;
    Module.audioFed = 0;
    // Once it has run, the page may stop and start it again (a page out of view) without a
    // gesture; before that only a gesture may (page.js).
    var started = function () { if (ctx.state === 'running') Module.audioStarted = true; };
    ctx.onstatechange = started;
    started();
    ctx.audioWorklet.addModule(url).then(function () {
        var node = new AudioWorkletNode(ctx, 'lanefighter-output',
            { numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [1] });
        node.port.onmessage = function (e) {
            var n = Math.min(e.data | 0, 8192);
            var ptr = Module._lf_web_audio_mix(backend, n);
            var block = new Float32Array(n);
            var from = ptr >> 1;
            for (var i = 0; i < n; ++i) block[i] = HEAP16[from + i] / 32768;
            Module.audioFed += n;
            node.port.postMessage(block, [block.buffer]);
        };
        node.connect(ctx.destination);
        Module.audioNode = node;
    }).catch(function (e) {
        err('no sound: the audio worklet did not start: ' + e);
    });
    return ctx.sampleRate | 0;
});

EM_JS(void, lf_audio_pause, (int paused), {
    var ctx = Module.audioContext;
    if (!ctx) return;
    // Resumed only once a gesture has let the page play (page.js resumes on the first one).
    if (paused) ctx.suspend();
    else if (Module.audioStarted) ctx.resume();
});

EM_JS(void, lf_audio_close, (void), {
    if (Module.audioNode) Module.audioNode.port.onmessage = null;
    if (Module.audioContext) Module.audioContext.close();
    Module.audioNode = null;
    Module.audioContext = null;
});

EM_JS(int, lf_audio_supported, (void), { return typeof AudioWorkletNode !== 'undefined' ? 1 : 0; });
// clang-format on

}  // namespace

bool WebAudioBackend::supported() {
    return lf_audio_supported() != 0;
}

std::unique_ptr<WebAudioBackend> WebAudioBackend::create(std::string* error) {
    std::unique_ptr<WebAudioBackend> b(new WebAudioBackend());
    b->rate_ = lf_audio_open(b.get(), kRate);
    if (b->rate_ <= 0) {
        if (error) *error = "no audio device: this browser has no audio worklet; sound is off";
        return nullptr;
    }
    b->mixer_ = std::make_unique<SoftMixer>(b->rate_, 1, kVoices);
    b->buffer_.resize(kMaxAsk);
    Log::info(fmt::format("audio: audio worklet, {} Hz, 1 channel", b->rate_));
    return b;
}

WebAudioBackend::~WebAudioBackend() {
    lf_audio_close();
}

const int16_t* WebAudioBackend::mix(int samples) {
    const int n = std::clamp(samples, 0, kMaxAsk);
    mixer_->mix(buffer_.data(), n);
    return buffer_.data();
}

int WebAudioBackend::loadClip(const PcmBuffer& pcm) {
    if (pcm.samples.empty() || pcm.sampleRate <= 0) return -1;
    std::vector<int16_t> data;
    if (pcm.sampleRate == rate_) {
        data = pcm.samples;
    } else {
        // A clip of another rate (the browser chose its own): linear steps between samples.
        const double step = static_cast<double>(pcm.sampleRate) / rate_;
        const auto out = static_cast<size_t>(std::floor((pcm.samples.size() - 1) / step)) + 1;
        data.resize(out);
        for (size_t i = 0; i < out; ++i) {
            const double at = static_cast<double>(i) * step;
            const auto k = static_cast<size_t>(at);
            const double f = at - static_cast<double>(k);
            const int16_t a = pcm.samples[k];
            const int16_t c = pcm.samples[std::min(k + 1, pcm.samples.size() - 1)];
            data[i] = static_cast<int16_t>(std::lround(a + (c - a) * f));
        }
    }
    clips_.push_back(std::move(data));
    return static_cast<int>(clips_.size()) - 1;
}

void WebAudioBackend::unloadClip(int clip) {
    if (clip < 0 || clip >= static_cast<int>(clips_.size())) return;
    auto& data = clips_[static_cast<size_t>(clip)];
    if (data.empty()) return;
    mixer_->stopSamples(data.data());
    std::vector<int16_t>().swap(data);
}

int WebAudioBackend::play(int clip, bool loop) {
    if (clip < 0 || clip >= static_cast<int>(clips_.size())) return -1;
    const auto& data = clips_[static_cast<size_t>(clip)];
    if (data.empty()) return -1;
    return mixer_->play(data.data(), data.size(), loop);
}

void WebAudioBackend::stop(int voice) {
    mixer_->stop(voice);
}

bool WebAudioBackend::playing(int voice) const {
    return mixer_->playing(voice);
}

void WebAudioBackend::setVolume(int voice, float volume) {
    mixer_->setVolume(voice, volume);
}

void WebAudioBackend::setMuted(bool muted) {
    mixer_->setMuted(muted);
}

void WebAudioBackend::setPaused(bool paused) {
    mixer_->setPaused(paused);
    lf_audio_pause(paused ? 1 : 0);
}

}  // namespace engine

// The worklet's ask, from the page's script.
extern "C" EMSCRIPTEN_KEEPALIVE const int16_t* lf_web_audio_mix(void* backend, int samples) {
    return static_cast<engine::WebAudioBackend*>(backend)->mix(samples);
}
