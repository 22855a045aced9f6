// The module through its exports, on SDL's "dummy" driver (plays into nothing) and "disk"
// driver (writes the mixed 16-bit stereo stream to a file, which the tests read back).
#include "sound/velsound.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/sound/wave_fixture.h"

namespace {

namespace fs = std::filesystem;

// Amplitude of the flat test waves; measured levels are compared against it.
constexpr std::int16_t kLevel = 8000;
constexpr double kSoundSeconds = 0.1;

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    // A bare name such as "a.wav" has an empty parent, so "." is created instead.
    fs::create_directories(path.parent_path().empty() ? fs::path(".") : path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// DXPlaySound is called with zeros for the middle arguments and the volume last.
int Play(const char* path, int volume = 100) { return DXPlaySound(path, 0, 0, 0, 0, volume); }

class SoundTest : public ::testing::Test {
protected:
    // Each test runs with a fresh temporary folder as its current directory, so relative sound
    // paths resolve there; mkdtemp fills in the XXXXXX in place, which is why the string's buffer
    // is passed.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velsound-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        home_ = fs::current_path();
        fs::current_path(dir_);
    }

    void TearDown() override {
        // The device is closed before the folder holding the disk driver's output is removed; the
        // tests also call DXDestroy themselves, so a repeated call must be harmless.
        DXDestroy();
        fs::current_path(home_);
        fs::remove_all(dir_);
    }

    // SDL reads this variable when audio starts, so it must be set before DXSoundinit.
    static void UseDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }

    // The disk driver, writing about five times faster than real time.
    void UseDiskDriver() {
        output_ = dir_ / "mixed.raw";
        UseDriver("disk");
        setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "5", 1);
    }

    // What the device writes from its construction until a sound's length and a fifth of a
    // second after the samples are asked for: sounds started in between have played out by then.
    class Capture {
    public:
        // The file's size at construction is the start, so output written earlier is left out.
        Capture(const fs::path& file, double sound_seconds)
            : file_(file), start_(Size()), sound_seconds_(sound_seconds) {}

        std::vector<std::int16_t> Samples() const {
            // 16-bit stereo at 44.1 kHz; whole frames.
            const std::uintmax_t tail =
                static_cast<std::uintmax_t>(44100 * (sound_seconds_ + 0.2)) * 4;
            const std::uintmax_t end = Size() / 4 * 4 + tail;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            // Waits at most 20 seconds; if the driver writes less, gcount below trims the result
            // to what was read.
            while (Size() < end && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            // Two bytes per sample, with left and right channels interleaved.
            std::vector<std::int16_t> samples((end - start_) / 2);
            std::ifstream in(file_, std::ios::binary);
            in.seekg(static_cast<std::streamoff>(start_));
            in.read(reinterpret_cast<char*>(samples.data()),
                    static_cast<std::streamsize>(end - start_));
            samples.resize(static_cast<std::size_t>(in.gcount()) / 2);
            return samples;
        }

        // The loudness of what played: the median magnitude of the samples that are not
        // silent (the sounds are flat, so this skips the resampler's ripple at their edges);
        // 0 when all is silence.
        int Level() const {
            std::vector<int> sound;
            for (std::int16_t s : Samples()) {
                if (s != 0) sound.push_back(std::abs(static_cast<int>(s)));
            }
            if (sound.empty()) return 0;
            // With an even count, the upper of the two middle values is taken; for four samples,
            // index 2.
            auto middle = sound.begin() + static_cast<std::ptrdiff_t>(sound.size() / 2);
            std::nth_element(sound.begin(), middle, sound.end());
            return *middle;
        }

    private:
        std::uintmax_t Size() const {
            std::error_code ec;
            std::uintmax_t size = fs::file_size(file_, ec);
            return ec ? 0 : size;
        }

        fs::path file_;
        std::uintmax_t start_;
        double sound_seconds_;
    };

    Capture StartCapture(double sound_seconds = kSoundSeconds) const {
        return Capture(output_, sound_seconds);
    }

    fs::path dir_;
    fs::path home_;
    fs::path output_;
};

TEST_F(SoundTest, CallsOutsideAnOpenDeviceDoNothing) {
    UseDriver("dummy");
    WriteFile("a.wav", LevelWave(kLevel, kSoundSeconds));
    DXDestroy();
    // Without an open device, setting the volume and playing report failure, while DXProcessSound
    // returns 0.
    EXPECT_NE(DXSetSoundVolume(100), 0);
    EXPECT_NE(Play("a.wav"), 0);
    EXPECT_EQ(DXProcessSound(0, 0), 0);

    ASSERT_EQ(DXSoundinit(nullptr), 0);
    // A second init while open succeeds, and DXDestroy twice in a row is harmless.
    EXPECT_EQ(DXSoundinit(nullptr), 0);
    EXPECT_EQ(Play("a.wav"), 0);
    DXDestroy();
    DXDestroy();
    EXPECT_NE(Play("a.wav"), 0);
    ASSERT_EQ(DXSoundinit(nullptr), 0);
    EXPECT_EQ(Play("a.wav"), 0);
}

TEST_F(SoundTest, FailedInitLeavesEveryCallHarmless) {
    UseDriver("no_such_driver");
    WriteFile("a.wav", LevelWave(kLevel, kSoundSeconds));
    EXPECT_NE(DXSoundinit(nullptr), 0);
    EXPECT_NE(DXSetSoundVolume(100), 0);
    EXPECT_EQ(DXProcessSound(0, 0), 0);
    EXPECT_NE(Play("a.wav"), 0);
    DXDestroy();

    UseDriver("dummy");
    ASSERT_EQ(DXSoundinit(nullptr), 0);
    EXPECT_EQ(Play("a.wav"), 0);
}

TEST_F(SoundTest, SoundReachesTheOutputWhateverTheLetterCaseOfItsPath) {
    UseDiskDriver();
    WriteFile("Sound/StartUp/StartUp_Click.wav", LevelWave(kLevel, kSoundSeconds));
    ASSERT_EQ(DXSoundinit(nullptr), 0);
    ASSERT_EQ(DXSetSoundVolume(100), 0);
    // Before anything plays, the device writes only silence.
    EXPECT_EQ(StartCapture().Level(), 0);

    Capture capture = StartCapture();
    ASSERT_EQ(Play("sound/startup/startup_click.WAV"), 0);
    // Full volume passes the level through.
    EXPECT_NEAR(capture.Level(), kLevel, kLevel / 50);
}

TEST_F(SoundTest, SoundsPlayingTogetherAreMixed) {
    // Long enough to overlap however the two calls are scheduled.
    constexpr double kSeconds = 1.0;
    UseDiskDriver();
    WriteFile("a.wav", LevelWave(kLevel, kSeconds));
    WriteFile("b.wav", LevelWave(kLevel, kSeconds));
    ASSERT_EQ(DXSoundinit(nullptr), 0);

    Capture one = StartCapture(kSeconds);
    ASSERT_EQ(Play("a.wav"), 0);
    ASSERT_EQ(Play("b.wav", 0), 0);  // decoded now, so that it starts at once below
    // b.wav plays at volume 0 and adds silence, so this level is a.wav's alone.
    const int single = one.Level();
    ASSERT_GT(single, 0);

    Capture both = StartCapture(kSeconds);
    ASSERT_EQ(Play("a.wav"), 0);
    ASSERT_EQ(Play("b.wav"), 0);
    // Two flat waves that overlap add up, so the mix should be twice the single level, within 5 %.
    EXPECT_NEAR(both.Level(), 2 * single, single / 20);
}

TEST_F(SoundTest, VolumesScaleTheSoundAndAreClamped) {
    UseDiskDriver();
    WriteFile("a.wav", LevelWave(kLevel, kSoundSeconds));
    ASSERT_EQ(DXSoundinit(nullptr), 0);
    Capture reference = StartCapture();
    ASSERT_EQ(Play("a.wav"), 0);
    const int full = reference.Level();
    ASSERT_GT(full, 0);

    struct Case {
        int master;
        int volume;
        double share;
    };
    // Each share is master / 100 × volume / 100 after both are clamped to 0..100: {50, 50} gives
    // 0.25, {1000, 100} clamps to 100 and gives 1.0, and -5 or INT_MIN give silence. The last case
    // puts the master volume back to 100.
    const Case cases[] = {
        {100, 50, 0.5},   {50, 100, 0.5},      {50, 50, 0.25}, {100, 0, 0.0},       {0, 100, 0.0},
        {1000, 100, 1.0}, {100, INT_MAX, 1.0}, {100, -5, 0.0}, {INT_MIN, 100, 0.0}, {100, 100, 1.0},
    };
    for (const Case& c : cases) {
        // The master volume stays set until the next case changes it.
        ASSERT_EQ(DXSetSoundVolume(c.master), 0);
        Capture capture = StartCapture();
        ASSERT_EQ(Play("a.wav", c.volume), 0);
        const int level = capture.Level();
        if (c.share == 0.0) {
            EXPECT_EQ(level, 0) << c.master << " " << c.volume;
        } else {
            EXPECT_NEAR(level, c.share * full, full / 20.0) << c.master << " " << c.volume;
        }
    }
}

TEST_F(SoundTest, EachPathIsReadOnceUntilTheDeviceCloses) {
    UseDiskDriver();
    WriteFile("a.wav", LevelWave(kLevel, kSoundSeconds));
    ASSERT_EQ(DXSoundinit(nullptr), 0);
    // This first play reads a.wav, so the play after the file is removed still finds its sound.
    ASSERT_EQ(Play("a.wav"), 0);
    fs::remove("a.wav");
    Capture capture = StartCapture();
    ASSERT_EQ(Play("a.wav"), 0);
    EXPECT_GT(capture.Level(), 0);

    // A path that failed stays failed, even once a file appears there...
    EXPECT_NE(Play("late.wav"), 0);
    WriteFile("late.wav", LevelWave(kLevel, kSoundSeconds));
    EXPECT_NE(Play("late.wav"), 0);
    // ...until the device is opened afresh, which forgets everything.
    DXDestroy();
    ASSERT_EQ(DXSoundinit(nullptr), 0);
    // After reopening, late.wav is read from disk, while a.wav, now deleted, fails.
    EXPECT_EQ(Play("late.wav"), 0);
    EXPECT_NE(Play("a.wav"), 0);
}

TEST_F(SoundTest, UnplayablePathsAreRefusedWithoutHarm) {
    UseDriver("dummy");
    fs::create_directories("Sound/StartUp");
    WriteFile("junk.wav", std::vector<std::uint8_t>(4096, 0xA5));
    WriteFile("header_only.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'});
    WriteFile("ogg.wav", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    std::vector<std::uint8_t> bad_fmt = LevelWave(kLevel, kSoundSeconds);
    bad_fmt[20] = 0x77;  // an encoding no decoder knows
    WriteFile("unknown_encoding.wav", bad_fmt);
    WriteFile("one_hertz.wav", WaveFile({1, 1, 1, 16}, std::vector<std::uint8_t>(4000, 1)));
    WriteFile("huge.wav", LevelWave(kLevel, 0.01));
    fs::resize_file("huge.wav", (64ull << 20) + 1);  // sparse: costs no disk
    // A FIFO with no writer; the test finishes only if Play returns for it.
    ASSERT_EQ(mkfifo("pipe.wav", 0600), 0);
    WriteFile("good.wav", LevelWave(kLevel, kSoundSeconds));
    ASSERT_EQ(DXSoundinit(nullptr), 0);

    const char* const refused[] = {
        nullptr,
        "",
        ".",
        "Sound",
        "Sound/StartUp/",
        "missing.wav",
        "junk.wav",
        "header_only.wav",
        "ogg.wav",
        "unknown_encoding.wav",
        "one_hertz.wav",
        "huge.wav",
        "pipe.wav",
        "good.wav/x",
    };
    // Each path is tried twice, so a failure that has been remembered must also be reported as
    // failure.
    for (const char* path : refused) {
        EXPECT_NE(Play(path), 0) << (path ? path : "(null)");
        EXPECT_NE(Play(path), 0) << (path ? path : "(null)");
    }
    // Extreme volumes on a good file are still accepted.
    EXPECT_EQ(Play("good.wav", INT_MAX), 0);
    EXPECT_EQ(Play("good.wav", INT_MIN), 0);
}

TEST_F(SoundTest, NewSoundsTakeOverWhenEveryChannelIsBusy) {
    UseDriver("dummy");
    WriteFile("a.wav", LevelWave(kLevel, 2.0));
    ASSERT_EQ(DXSoundinit(nullptr), 0);
    // Each 2-second sound starts before the earlier ones end, so all 40 overlap, and every call
    // must still report success.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(Play("a.wav"), 0) << i;
}

}  // namespace
