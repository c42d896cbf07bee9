/*
 * Decodes a movie through FFmpeg functions looked up at run time, giving pictures on request and
 * passing sound on as it is met. Av() fills the function table once, and Open stops there if that
 * failed, because everything after it calls through the table. NextFrame asks the video decoder
 * for a picture and reads packets only when it needs more input; audio packets found on the way go
 * at once through the resampler to the sink. A decoded picture waits in one frame until Present
 * moves it to a second, which PictureRgba converts.
 */
#include "platform/video/MovieDecoder.h"

#include "platform/audio/PcmStream.h"
#include "platform/core/Log.h"
#include "platform/core/SharedLibrary.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdio>
#include <string_view>

namespace platform {

namespace {

// FFmpeg's five libraries bring over a hundred more with them, and loading
// them made up most of the program's start; they are opened the first time
// a movie is, and their functions are called through this table.
#define ADV_FFMPEG_FUNCTIONS(X) \
    X(avutil, av_strerror)\
    X(avutil, av_log_set_callback)\
    X(avutil, av_log_format_line)\
    X(avutil, av_frame_alloc)\
    X(avutil, av_frame_free)\
    X(avutil, av_frame_unref)\
    X(avutil, av_frame_move_ref)\
    X(avutil, av_channel_layout_copy)\
    X(avutil, av_channel_layout_default)\
    X(avutil, av_channel_layout_uninit)\
    X(avcodec, avcodec_find_decoder)\
    X(avcodec, avcodec_get_name)\
    X(avcodec, avcodec_alloc_context3)\
    X(avcodec, avcodec_parameters_to_context)\
    X(avcodec, avcodec_open2)\
    X(avcodec, avcodec_free_context)\
    X(avcodec, avcodec_send_packet)\
    X(avcodec, avcodec_receive_frame)\
    X(avcodec, av_packet_alloc)\
    X(avcodec, av_packet_free)\
    X(avcodec, av_packet_unref)\
    X(avformat, avformat_open_input)\
    X(avformat, avformat_find_stream_info)\
    X(avformat, avformat_close_input)\
    X(avformat, av_find_best_stream)\
    X(avformat, av_read_frame)\
    X(swresample, swr_alloc_set_opts2)\
    X(swresample, swr_init)\
    X(swresample, swr_free)\
    X(swresample, swr_get_out_samples)\
    X(swresample, swr_convert)\
    X(swscale, sws_getCachedContext)\
    X(swscale, sws_scale)\
    X(swscale, sws_freeContext)

// Each pointer takes its type from the FFmpeg headers, so calls through the table are checked like
// direct ones. They stay null when loading fails, so missing has to be tested before any of them
// is called.
struct FfmpegLibraries {
#define ADV_FFMPEG_MEMBER(lib, fn) decltype(&::fn) fn = nullptr;
    ADV_FFMPEG_FUNCTIONS(ADV_FFMPEG_MEMBER)
#undef ADV_FFMPEG_MEMBER
    // Why they could not be opened; empty when they were.
    std::string missing;
};

FfmpegLibraries OpenFfmpeg() {
    FfmpegLibraries f;
    // By the major versions built against: another major is another ABI.
    platform::SharedLibrary avutil("libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR));
    platform::SharedLibrary swresample("libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR));
    platform::SharedLibrary swscale("libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR));
    platform::SharedLibrary avcodec("libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR));
    platform::SharedLibrary avformat("libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR));
    const platform::SharedLibrary* libraries[] = {&avutil, &swresample, &swscale, &avcodec, &avformat};
    for (const platform::SharedLibrary* l : libraries) {
        if (!l->ok()) {
            f.missing = l->error();
            return f;
        }
    }
// X(avutil, av_strerror) becomes avutil.Find(f.av_strerror, "av_strerror"), so the first argument
// in the list must be the name of one of the local variables above.
#define ADV_FFMPEG_FIND(lib, fn) lib.Find(f.fn, #fn);
    ADV_FFMPEG_FUNCTIONS(ADV_FFMPEG_FIND)
#undef ADV_FFMPEG_FIND
    for (const platform::SharedLibrary* l : libraries) {
        if (!l->error().empty()) {
            f.missing = l->error();
            break;
        }
    }
    return f;
}

// The local static runs OpenFfmpeg on the first call and keeps the result until the program ends,
// a failed one included: later calls do not try again.
const FfmpegLibraries& Av() {
    static const FfmpegLibraries libraries = OpenFfmpeg();
    return libraries;
}

std::string AvError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    Av().av_strerror(code, buf, sizeof buf);
    return buf;
}

// Broken packets in a row after which the file counts as ended.
constexpr int kMaxErrorsInARow = 32;

// FFmpeg's own messages go to the debug log, not to standard error.
void LogFromFfmpeg(void* avcl, int level, const char* format, va_list args) {
    if (level > AV_LOG_WARNING) return;
    char line[1024];
    int prefix = 1;
    Av().av_log_format_line(avcl, level, format, args, line, sizeof line, &prefix);
    std::string_view text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    if (!text.empty()) ADV_LOG(Debug) << "ffmpeg: " << text;
}

} // namespace

// Creating one already calls through the table, for the packet and frames. Open fills in the rest
// step by step; the FFmpeg free functions used in the destructor accept null, so an Open that
// gives up halfway still releases what it had made.
struct MovieDecoder::Impl {
    AVFormatContext* fmt = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoIndex = -1;
    int audioIndex = -1;
    AVPacket* packet = Av().av_packet_alloc();
    AVFrame* frame = Av().av_frame_alloc();   // decoded, not yet shown
    AVFrame* shown = Av().av_frame_alloc();
    AVFrame* audioFrame = Av().av_frame_alloc();
    SwsContext* sws = nullptr;
    SwrContext* swr = nullptr;
    std::shared_ptr<PcmStream> sink;
    std::vector<std::int16_t> pcm;
    double fps = 30;
    long long frameCount = 0;
    long long decoded = 0;
    double firstTime = 0;
    bool haveFirstTime = false;
    bool draining = false;
    int errorsInARow = 0;

    ~Impl() {
        Av().sws_freeContext(sws);
        Av().swr_free(&swr);
        Av().avcodec_free_context(&video);
        Av().avcodec_free_context(&audio);
        Av().avformat_close_input(&fmt);
        Av().av_packet_free(&packet);
        Av().av_frame_free(&frame);
        Av().av_frame_free(&shown);
        Av().av_frame_free(&audioFrame);
    }

    AVCodecContext* OpenCodec(int index, std::string* why) {
        const AVCodecParameters* par = fmt->streams[index]->codecpar;
        const AVCodec* codec = Av().avcodec_find_decoder(par->codec_id);
        if (!codec) {
            if (why) *why = std::string("no decoder for ") + Av().avcodec_get_name(par->codec_id);
            return nullptr;
        }
        AVCodecContext* c = Av().avcodec_alloc_context3(codec);
        int r = Av().avcodec_parameters_to_context(c, par);
        if (r >= 0) {
            c->thread_count = 1; // decoding stays on the calling thread
            r = Av().avcodec_open2(c, codec, nullptr);
        }
        if (r < 0) {
            if (why) *why = "cannot open the " + std::string(codec->name) + " decoder: " + AvError(r);
            Av().avcodec_free_context(&c);
        }
        return c;
    }

    // Turns the decoder's sample format, rate and channels into the interleaved 16-bit sound that
    // PcmStream takes. Needs audio to be open; on failure swr may be left allocated, and Open
    // frees it.
    bool SetUpResampler() {
        AVChannelLayout in{};
        // Some files give a channel count without saying which speaker each channel is for. The
        // default layout for that count is used then, and stereo when the count is missing too.
        if (audio->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC && audio->ch_layout.nb_channels > 0)
            Av().av_channel_layout_copy(&in, &audio->ch_layout);
        else
            Av().av_channel_layout_default(&in, audio->ch_layout.nb_channels > 0 ? audio->ch_layout.nb_channels : 2);
        AVChannelLayout out{};
        Av().av_channel_layout_default(&out, PcmStream::CHANNELS);
        int r = Av().swr_alloc_set_opts2(&swr, &out, AV_SAMPLE_FMT_S16, PcmStream::RATE, &in, audio->sample_fmt,
                                    audio->sample_rate, 0, nullptr);
        Av().av_channel_layout_uninit(&in);
        Av().av_channel_layout_uninit(&out);
        return r >= 0 && Av().swr_init(swr) >= 0;
    }

    // One packet can give several frames, so the loop empties the decoder, which also makes room
    // for the next packet. A null pkt starts the drain at the end of the file. Without a sink the
    // frames are decoded and dropped.
    void DecodeAudio(const AVPacket* pkt) {
        if (!audio || !swr) return;
        if (Av().avcodec_send_packet(audio, pkt) < 0) return; // broken sound is dropped
        while (Av().avcodec_receive_frame(audio, audioFrame) >= 0) {
            if (sink) {
                // An upper limit that includes samples the resampler kept from earlier calls; n is
                // the real count per channel. With two channels, n = 1024 pushes 2048 values.
                int capacity = Av().swr_get_out_samples(swr, audioFrame->nb_samples);
                if (capacity > 0) {
                    pcm.resize(static_cast<size_t>(capacity) * PcmStream::CHANNELS);
                    auto* out = reinterpret_cast<uint8_t*>(pcm.data());
                    int n = Av().swr_convert(swr, &out, capacity, const_cast<const uint8_t**>(audioFrame->extended_data),
                                        audioFrame->nb_samples);
                    if (n > 0) sink->Push(pcm.data(), static_cast<size_t>(n) * PcmStream::CHANNELS);
                }
            }
            Av().av_frame_unref(audioFrame);
        }
    }

    // Counts from the first picture, so a file whose stamps begin at 1.4 s still starts at 0. A
    // stamp of 3000 in a time base of 1/90000 is 0.033 s; without a stamp, picture 15 at 30 fps is
    // put at 0.5 s. The first call fixes firstTime.
    double TimeOf(const AVFrame* f) {
        double t;
        if (f->best_effort_timestamp != AV_NOPTS_VALUE)
            t = static_cast<double>(f->best_effort_timestamp) * av_q2d(fmt->streams[videoIndex]->time_base);
        else
            t = static_cast<double>(decoded) / fps;
        if (!haveFirstTime) {
            haveFirstTime = true;
            firstTime = t;
        }
        return t - firstTime;
    }
};

MovieDecoder::MovieDecoder() : impl_(std::make_unique<Impl>()) {}
MovieDecoder::~MovieDecoder() = default;

std::unique_ptr<MovieDecoder> MovieDecoder::Open(const std::string& filePath, std::string* why) {
    if (!Av().missing.empty()) {
        if (why) *why = "cannot use FFmpeg: " + Av().missing;
        return nullptr;
    }
    // Set once per process. This has to come after the check above, as the function pointer is
    // null when the libraries are missing.
    static const bool routed = (Av().av_log_set_callback(&LogFromFfmpeg), true);
    (void)routed;
    std::unique_ptr<MovieDecoder> d(new MovieDecoder());
    Impl& m = *d->impl_;
    int r = Av().avformat_open_input(&m.fmt, filePath.c_str(), nullptr, nullptr);
    if (r < 0) {
        if (why) *why = "cannot open: " + AvError(r);
        return nullptr;
    }
    r = Av().avformat_find_stream_info(m.fmt, nullptr);
    if (r < 0) {
        if (why) *why = "cannot read the stream headers: " + AvError(r);
        return nullptr;
    }
    m.videoIndex = Av().av_find_best_stream(m.fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m.videoIndex < 0) {
        if (why) *why = "no video track";
        return nullptr;
    }
    AVStream* vs = m.fmt->streams[m.videoIndex];
    const int w = vs->codecpar->width, h = vs->codecpar->height;
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE) {
        if (why) *why = "picture size out of range: " + std::to_string(w) + "x" + std::to_string(h);
        return nullptr;
    }
    m.video = m.OpenCodec(m.videoIndex, why);
    if (!m.video) return nullptr;
    m.audioIndex = Av().av_find_best_stream(m.fmt, AVMEDIA_TYPE_AUDIO, -1, m.videoIndex, nullptr, 0);
    if (m.audioIndex >= 0) {
        std::string audioWhy;
        m.audio = m.OpenCodec(m.audioIndex, &audioWhy);
        // A movie whose sound cannot be decoded still shows its pictures.
        if (!m.audio || !m.SetUpResampler()) {
            // hasAudio() goes by m.audio, so the movie now counts as silent, and index -1 matches
            // no packet, so its sound packets are passed over.
            Av().avcodec_free_context(&m.audio);
            Av().swr_free(&m.swr);
            m.audioIndex = -1;
        }
    }
    AVRational rate = vs->avg_frame_rate.num > 0 ? vs->avg_frame_rate : vs->r_frame_rate;
    if (rate.num > 0 && rate.den > 0) m.fps = av_q2d(rate);
    // The test is negated so that NaN falls back to 30 too. fps is used as a divisor, so it must
    // stay above 0; 24000/1001 is kept as 23.976.
    if (!(m.fps > 0 && m.fps < 1000)) m.fps = 30;
    if (vs->nb_frames > 0) {
        m.frameCount = vs->nb_frames;
    } else {
        double seconds = 0;
        if (vs->duration != AV_NOPTS_VALUE && vs->duration > 0) seconds = vs->duration * av_q2d(vs->time_base);
        else if (m.fmt->duration != AV_NOPTS_VALUE && m.fmt->duration > 0)
            seconds = static_cast<double>(m.fmt->duration) / AV_TIME_BASE;
        m.frameCount = std::llround(seconds * m.fps);
    }
    return d;
}

int MovieDecoder::width() const { return impl_->video->width; }
int MovieDecoder::height() const { return impl_->video->height; }
double MovieDecoder::fps() const { return impl_->fps; }
long long MovieDecoder::containerFrameCount() const { return impl_->frameCount; }
bool MovieDecoder::hasAudio() const { return impl_->audio != nullptr; }
void MovieDecoder::SetAudioSink(std::shared_ptr<PcmStream> sink) { impl_->sink = std::move(sink); }

// Takes from the decoder before reading, because a packet may complete no picture or several. The
// result stays in m.frame until Present; if that is not called, the next call replaces it.
bool MovieDecoder::NextFrame(double* seconds, std::string* why) {
    Impl& m = *impl_;
    for (;;) {
        int r = Av().avcodec_receive_frame(m.video, m.frame);
        if (r >= 0) {
            if (m.frame->width != m.video->width || m.frame->height != m.video->height || m.frame->width <= 0 ||
                m.frame->width > MAX_SIDE || m.frame->height > MAX_SIDE) {
                Av().av_frame_unref(m.frame);
                continue; // a picture of another size: skipped
            }
            m.errorsInARow = 0;
            // Has to come before ++decoded, which TimeOf uses as this picture's index when it has
            // no stamp.
            if (seconds) *seconds = m.TimeOf(m.frame);
            ++m.decoded;
            return true;
        }
        if (r == AVERROR_EOF) return false;
        // EAGAIN only asks for another packet. Other errors share their count with failed sends
        // below, and a good picture resets it; the 33rd in a row gives up.
        if (r != AVERROR(EAGAIN) && ++m.errorsInARow > kMaxErrorsInARow) {
            if (why) *why = "too many broken pictures: " + AvError(r);
            return false;
        }
        // No packet is left to send, so EAGAIN now means the end; after another error the next
        // held picture is tried.
        if (m.draining) {
            if (r == AVERROR(EAGAIN)) return false;
            continue;
        }
        r = Av().av_read_frame(m.fmt, m.packet);
        if (r < 0) {
            // The end of the file, or the end of what can be read of it.
            if (r != AVERROR_EOF && why) *why = "read stopped: " + AvError(r);
            m.draining = true;
            // A null packet tells the decoder that the input is over, so it releases the pictures
            // it held back for reordering and then reports AVERROR_EOF.
            Av().avcodec_send_packet(m.video, nullptr);
            if (m.audio) m.DecodeAudio(nullptr);
            continue;
        }
        if (m.packet->stream_index == m.videoIndex) {
            if (Av().avcodec_send_packet(m.video, m.packet) < 0 && ++m.errorsInARow > kMaxErrorsInARow) {
                Av().av_packet_unref(m.packet);
                if (why) *why = "too many broken packets";
                return false;
            }
        } else if (m.packet->stream_index == m.audioIndex) {
            m.DecodeAudio(m.packet);
        }
        Av().av_packet_unref(m.packet);
    }
}

// Moves the reference without copying pixels and leaves m.frame empty, so a second call changes
// nothing. The old picture is released first because av_frame_move_ref overwrites its target
// without freeing it.
void MovieDecoder::Present() {
    Impl& m = *impl_;
    if (!m.frame->data[0]) return;
    Av().av_frame_unref(m.shown);
    Av().av_frame_move_ref(m.shown, m.frame);
}

void MovieDecoder::PictureRgba(std::vector<std::uint8_t>& out) {
    Impl& m = *impl_;
    const int w = m.video->width, h = m.video->height;
    out.resize(static_cast<size_t>(w) * h * 4);
    if (!m.shown->data[0]) return;
    // Returns the same context while size and format are unchanged and otherwise frees it and
    // makes another, so the result must replace m.sws.
    m.sws = Av().sws_getCachedContext(m.sws, w, h, static_cast<AVPixelFormat>(m.shown->format), w, h, AV_PIX_FMT_RGBA,
                                 SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m.sws) return;
    uint8_t* dst[1] = {out.data()};
    int stride[1] = {w * 4};
    Av().sws_scale(m.sws, m.shown->data, m.shown->linesize, 0, h, dst, stride);
}

} // namespace platform
