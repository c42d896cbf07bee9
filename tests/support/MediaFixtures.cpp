/*
 * Generates test media: a WAV file written byte by byte, and Ogg and movie files passed through
 * FFmpeg encoders and a muxer. Writer holds the FFmpeg objects and frees them on every return
 * path. Its steps have a fixed order: Open, AddStream, codec settings, Finish for each stream,
 * Start, Encode for each frame, Encode with null to flush, then the trailer. Sound comes from Tone
 * and flat pictures from FrameGrey, so the content is predictable from the sample or frame number.
 */
#include "support/MediaFixtures.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace testsupport {

namespace {

// Writes the low byte first, whatever the host's byte order, as WAV needs: 0x1234 goes out as 34
// 12.
void Put16(std::ofstream& o, std::uint32_t v) {
    char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    o.write(b, 2);
}
void Put32(std::ofstream& o, std::uint32_t v) {
    Put16(o, v & 0xFFFF);
    Put16(o, v >> 16);
}

// A 440 Hz sine at 0.3 of full scale, computed from the absolute sample number so that separate
// blocks join without a jump. At 22050 samples a second one cycle takes about 50 samples.
float Tone(long long sample, int rate) { return 0.3f * std::sin(2 * 3.14159265 * 440.0 * sample / rate); }

// One muxer with up to one video and one audio encoder.
struct Writer {
    AVFormatContext* fmt = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* vs = nullptr;
    AVStream* as = nullptr;
    AVPacket* pkt = av_packet_alloc();

    // Members may still be null here after a partial set-up; the FFmpeg free calls used accept
    // that. The output file is closed before the format context, since freeing the context does
    // not close it.
    ~Writer() {
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (fmt) {
            if (fmt->pb) avio_closep(&fmt->pb);
            avformat_free_context(fmt);
        }
        av_packet_free(&pkt);
    }

    bool Open(const std::string& path, const char* container) {
        return avformat_alloc_output_context2(&fmt, nullptr, container, path.c_str()) >= 0;
    }

    AVCodecContext* AddStream(const char* codecName, AVStream** stream) {
        const AVCodec* codec = avcodec_find_encoder_by_name(codecName);
        if (!codec) return nullptr;
        *stream = avformat_new_stream(fmt, nullptr);
        AVCodecContext* c = avcodec_alloc_context3(codec);
        // Some containers want codec headers once at file level instead of in the packets. The
        // encoder must know this before Finish opens it.
        if (fmt->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        return c;
    }

    // Call it after the codec fields are set, as opening the encoder fixes them. The parameters
    // are copied to the stream only afterwards, so they include any header data the encoder made.
    bool Finish(AVCodecContext* c, AVStream* s) {
        if (avcodec_open2(c, c->codec, nullptr) < 0) return false;
        s->time_base = c->time_base;
        return avcodec_parameters_from_context(s->codecpar, c) >= 0;
    }

    bool Start(const std::string& path) {
        if (avio_open(&fmt->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return false;
        // Writing the header may change a stream's time base, so Encode reads s->time_base for
        // each packet and does not assume the value set in Finish.
        return avformat_write_header(fmt, nullptr) >= 0;
    }

    // Sends one frame and writes out whatever packets are ready, which may be none or several. A
    // null frame starts the flush: the encoder then gives up its delayed packets until it reports
    // end of file.
    bool Encode(AVCodecContext* c, AVStream* s, AVFrame* frame) {
        if (avcodec_send_frame(c, frame) < 0) return false;
        for (;;) {
            int r = avcodec_receive_packet(c, pkt);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) return false;
            av_packet_rescale_ts(pkt, c->time_base, s->time_base);
            pkt->stream_index = s->index;
            // This call takes over the packet's data and leaves pkt blank, so the same packet
            // serves the next round.
            if (av_interleaved_write_frame(fmt, pkt) < 0) return false;
        }
    }
};

// Fills and encodes audio from sample `from` up to `to`.
bool EncodeAudio(Writer& w, long long& next, long long to) {
    AVCodecContext* c = w.audio;
    // PCM encoders report a frame size of 0 because they take blocks of any length; 1024 is used
    // for them.
    const int frameSize = c->frame_size > 0 ? c->frame_size : 1024;
    const int channels = c->ch_layout.nb_channels;
    while (next < to) {
        AVFrame* f = av_frame_alloc();
        f->format = c->sample_fmt;
        av_channel_layout_copy(&f->ch_layout, &c->ch_layout);
        f->sample_rate = c->sample_rate;
        // The last block is cut to end exactly at `to`: from 0 to 1470 with 1024 per block gives
        // 1024 and then 446 samples.
        f->nb_samples = static_cast<int>(std::min<long long>(frameSize, to - next));
        av_frame_get_buffer(f, 0);
        for (int i = 0; i < f->nb_samples; ++i) {
            float v = Tone(next + i, c->sample_rate);
            for (int ch = 0; ch < channels; ++ch) {
                // Planar float has one buffer per channel, while S16 keeps all channels
                // interleaved in the first buffer. Stereo sample 5 of channel 1 is therefore at
                // index 11.
                if (c->sample_fmt == AV_SAMPLE_FMT_FLTP) reinterpret_cast<float*>(f->data[ch])[i] = v;
                else if (c->sample_fmt == AV_SAMPLE_FMT_S16)
                    reinterpret_cast<std::int16_t*>(f->data[0])[i * channels + ch] =
                        static_cast<std::int16_t>(v * 32767);
            }
        }
        f->pts = next;
        // The caller keeps `next` between calls, so timestamps and the tone carry on where the
        // last call stopped.
        next += f->nb_samples;
        bool ok = w.Encode(c, w.as, f);
        av_frame_free(&f);
        if (!ok) return false;
    }
    return true;
}

bool SetUpAudio(Writer& w, const char* codec, AVSampleFormat format, int rate, int channels) {
    w.audio = w.AddStream(codec, &w.as);
    if (!w.audio) return false;
    w.audio->sample_fmt = format;
    w.audio->sample_rate = rate;
    av_channel_layout_default(&w.audio->ch_layout, channels);
    w.audio->time_base = {1, rate};
    if (std::string(codec) == "libvorbis") w.audio->global_quality = 0;
    return w.Finish(w.audio, w.as);
}

} // namespace

bool WriteWav(const std::string& path, double seconds, int rate, int channels) {
    std::ofstream o(path, std::ios::binary);
    // One second at 22050 Hz mono gives 22050 frames, 44100 data bytes and a RIFF size of 44136,
    // which counts everything after the first eight bytes.
    const std::uint32_t frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
    const std::uint32_t dataBytes = frames * channels * 2;
    o.write("RIFF", 4);
    Put32(o, 36 + dataBytes);
    o.write("WAVEfmt ", 8);
    Put32(o, 16);
    Put16(o, 1);
    Put16(o, channels);
    Put32(o, rate);
    Put32(o, rate * channels * 2);
    Put16(o, channels * 2);
    Put16(o, 16);
    o.write("data", 4);
    Put32(o, dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i)
        for (int ch = 0; ch < channels; ++ch) Put16(o, static_cast<std::uint16_t>(static_cast<std::int16_t>(Tone(i, rate) * 32767)));
    return static_cast<bool>(o);
}

bool WriteOggVorbis(const std::string& path, double seconds, int rate, int channels) {
    Writer w;
    if (!w.Open(path, "ogg")) return false;
    if (!SetUpAudio(w, "libvorbis", AV_SAMPLE_FMT_FLTP, rate, channels)) return false;
    if (!w.Start(path)) return false;
    long long next = 0;
    if (!EncodeAudio(w, next, std::llround(seconds * rate))) return false;
    // Flush before the trailer, or samples still held in the encoder would be lost.
    if (!w.Encode(w.audio, w.as, nullptr)) return false;
    return av_write_trailer(w.fmt) >= 0;
}

// Stays within 20 to 239 and steps by 7 until it wraps: frame 0 is 20, frame 1 is 27, frame 31 is
// 237 and frame 32 is 24. Levels repeat after 220 frames.
int FrameGrey(int frame) { return 20 + (frame * 7) % 220; }

bool WriteMovie(const std::string& path, const MovieParams& params) {
    Writer w;
    if (!w.Open(path, params.container.c_str())) return false;
    w.video = w.AddStream("mpeg4", &w.vs);
    if (!w.video) return false;
    w.video->width = params.width;
    w.video->height = params.height;
    w.video->pix_fmt = AV_PIX_FMT_YUV420P;
    w.video->time_base = {1, params.fps};
    w.video->framerate = {params.fps, 1};
    w.video->gop_size = 10;
    // Without B-frames, packets leave the encoder in display order.
    w.video->max_b_frames = 0;
    // Asks for a constant quantiser of 2 instead of a bit rate, which keeps the grey levels close
    // to what was drawn.
    w.video->flags |= AV_CODEC_FLAG_QSCALE;
    w.video->global_quality = FF_QP2LAMBDA * 2;
    if (!w.Finish(w.video, w.vs)) return false;
    // The audio stream has to exist before Start, because the header lists all streams.
    if (params.withAudio && !SetUpAudio(w, "pcm_s16le", AV_SAMPLE_FMT_S16, 44100, 2)) return false;
    if (!w.Start(path)) return false;

    long long audioNext = 0;
    for (int i = 0; i < params.frames; ++i) {
        AVFrame* f = av_frame_alloc();
        f->format = AV_PIX_FMT_YUV420P;
        f->width = params.width;
        f->height = params.height;
        av_frame_get_buffer(f, 0);
        // Full-range grey g in limited-range luma.
        const int y = 16 + FrameGrey(i) * 219 / 255;
        for (int r = 0; r < params.height; ++r) {
            // Rows are found through linesize, which can be larger than the width because of
            // padding.
            uint8_t* row = f->data[0] + r * f->linesize[0];
            if (!params.luma) {
                // Level 20 becomes 16 + 17 = 33 in integer arithmetic.
                std::fill_n(row, params.width, y);
                continue;
            }
            for (int x = 0; x < params.width; ++x)
                row[x] = static_cast<uint8_t>(16 + std::clamp(params.luma(i, x, r), 0, 255) * 219 / 255);
        }
        // Both chroma planes have half the width and height, and 128 means no colour. A 64 by 36
        // picture has planes of 32 by 18.
        for (int p = 1; p < 3; ++p)
            for (int r = 0; r < params.height / 2; ++r) std::fill_n(f->data[p] + r * f->linesize[p], params.width / 2, 128);
        f->pts = i;
        bool ok = w.Encode(w.video, w.vs, f);
        av_frame_free(&f);
        if (!ok) return false;
        // Sound is brought up to the end of this picture, which keeps the two streams interleaved.
        // At 30 fps the targets are 1470, 2940 and so on; taking them from i + 1 stops rounding
        // errors from adding up.
        if (params.withAudio && !EncodeAudio(w, audioNext, 44100LL * (i + 1) / params.fps)) return false;
    }
    if (!w.Encode(w.video, w.vs, nullptr)) return false;
    if (params.withAudio && !w.Encode(w.audio, w.as, nullptr)) return false;
    return av_write_trailer(w.fmt) >= 0;
}

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "advmediaXXXXXX").string();
    // mkdtemp writes the final name over the template, so it needs a writable buffer ending in a
    // zero byte.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    // On failure path_ stays empty, and the destructor then removes nothing.
    if (char* d = mkdtemp(buf.data())) path_ = d;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

} // namespace testsupport
