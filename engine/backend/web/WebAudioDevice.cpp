#include "engine/backend/web/WebAudioDevice.h"

#include <emscripten.h>

#include <algorithm>

namespace engine {

namespace {

constexpr int kMaxFrames = 8192;

// The worklet keeps a queue of mixed blocks and asks for more below LOW, up to TARGET frames
// (about 35 and 70 ms): short enough for a strike to sound with its hit, long enough for a frame
// or two that run late. The script below is JavaScript, kept out of the C++ formatter's way.
// clang-format off
EM_JS(int, lf_audio_open, (void* device, int rate), {
    if (typeof AudioWorkletNode === 'undefined') return 0;
    var code = "const LOW = 1536, TARGET = 3072;" +
        "class Out extends AudioWorkletProcessor {" +
        "  constructor() { super(); this.queue = []; this.at = 0; this.queued = 0; this.asked = 0;" +
        "    this.port.onmessage = (e) => { this.queue.push(e.data); this.queued += e.data[0].length; this.asked = 0; }; }" +
        "  process(inputs, outputs) {" +
        "    const left = outputs[0][0], right = outputs[0][1]; let i = 0;" +
        "    while (i < left.length && this.queue.length) {" +
        "      const b = this.queue[0], n = Math.min(left.length - i, b[0].length - this.at);" +
        "      left.set(b[0].subarray(this.at, this.at + n), i); right.set(b[1].subarray(this.at, this.at + n), i);" +
        "      i += n; this.at += n; this.queued -= n;" +
        "      if (this.at === b[0].length) { this.queue.shift(); this.at = 0; } }" +
        "    left.fill(0, i); right.fill(0, i);" +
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
            { numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2] });
        node.port.onmessage = function (e) {
            var n = Math.min(e.data | 0, 8192);
            var from = Module._lf_web_audio_fill(device, n) >> 1;
            var left = new Float32Array(n), right = new Float32Array(n);
            for (var i = 0; i < n; ++i) {
                left[i] = HEAP16[from + 2 * i] / 32768;
                right[i] = HEAP16[from + 2 * i + 1] / 32768;
            }
            Module.audioFed += n;
            node.port.postMessage([left, right], [left.buffer, right.buffer]);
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
    // Resumed here only once it has run: before that only a gesture may (page.js).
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

bool WebAudioDevice::supported() {
    return lf_audio_supported() != 0;
}

std::unique_ptr<AudioDevice> WebAudioDevice::open(Fill fill, void* user, std::string* error) {
    std::unique_ptr<WebAudioDevice> d(new WebAudioDevice());
    d->fill_ = fill;
    d->user_ = user;
    d->buffer_.resize(static_cast<size_t>(kMaxFrames) * kChannels);
    if (lf_audio_open(d.get(), kRate) != kRate) {
        lf_audio_close();
        if (error) *error = "this browser has no audio worklet at 44100 Hz";
        return nullptr;
    }
    return d;
}

WebAudioDevice::~WebAudioDevice() {
    lf_audio_close();
}

const int16_t* WebAudioDevice::fill(int frames) {
    const int n = std::clamp(frames, 0, kMaxFrames);
    if (paused_)
        std::fill(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(n) * kChannels, 0);
    else
        fill_(user_, buffer_.data(), n * kChannels);
    return buffer_.data();
}

void WebAudioDevice::setPaused(bool paused) {
    paused_ = paused;
    lf_audio_pause(paused ? 1 : 0);
}

}  // namespace engine

// The worklet's ask, from the page's script.
extern "C" EMSCRIPTEN_KEEPALIVE const int16_t* lf_web_audio_fill(void* device, int frames) {
    return static_cast<engine::WebAudioDevice*>(device)->fill(frames);
}
