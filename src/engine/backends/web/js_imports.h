#pragma once

#include <cstdint>

// The functions of the backend's JavaScript libraries (js/*.js). Coordinates are the canvas
// element's device pixels; colours are 0..1 channels; texts are UTF-8.
extern "C" {

// canvas.js
void dravik_canvas_size(int width, int height, int clear);
void dravik_canvas_fill_box(float cx, float cy, float w, float h, float angle, float r, float g, float b,
                            float a);
void dravik_canvas_fill_rounded(float x, float y, float w, float h, float radius, float r, float g, float b,
                                float a);
void dravik_canvas_fill_ellipse(float cx, float cy, float w, float h, float angle, float r, float g, float b,
                                float a);
void dravik_canvas_upload(double id, int width, int height, const std::uint8_t* rgba);
void dravik_canvas_release(double id);
void dravik_canvas_draw_sprite(double id, float sx, float sy, float sw, float sh, float cx, float cy, float w,
                               float h, float angle, float r, float g, float b, float a);
void dravik_canvas_draw_text(const char* text, int face, float pixels, float x, float baseline, float r,
                             float g, float b, float a);
void dravik_canvas_push_clip(float x, float y, float w, float h);
void dravik_canvas_pop_clip();
float dravik_canvas_measure(const char* text, int face);
void dravik_canvas_font_metrics(int face, float* ascent, float* descent);

// audio.js
int dravik_audio_available();
void dravik_audio_upload(int clip, int channels, int frames, int rate, const float* samples);
void dravik_audio_release(int clip);
int dravik_audio_play(int voice, int clip, float volume, int loop);
void dravik_audio_stop(int voice);
int dravik_audio_playing(int voice);
void dravik_audio_volume(int voice, float volume);

// fetch.js
void dravik_fetch_send(int id, int post, const char* url, const char* body, int bodyLength, double maxBody);

// picture.js
void dravik_picture_decode(int id, const std::uint8_t* bytes, int length, int maxSide);

// page.js
void dravik_page_listen();
void dravik_page_flush_storage();
// A text the caller frees, or null when the page has no such function.
char* dravik_page_call(const char* name, const char* argumentsJson);
void dravik_page_open(const char* url);
char* dravik_page_language();
// The whole display's size in device pixels (window.screen at the page's pixel ratio).
void dravik_page_display_pixels(int* width, int* height);
void dravik_page_first_frame();
}
