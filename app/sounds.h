// The wave files the launcher plays, and the volume it plays them at.
#pragma once

inline constexpr char kMouseInSound[] = "Sound/StartUp/StartUp_MouseIn.wav";
inline constexpr char kClickSound[] = "Sound/StartUp/StartUp_Click.wav";
inline constexpr char kLoginSound[] = "Sound/StartUp/StartUp_Login.wav";
inline constexpr int kSoundVolume = 100;

// Plays one of the files above through the sound module.
void PlayLauncherSound(const char* wavePath);
