#pragma once
// The custom events by which the book shelf and the page browser tell the
// choose scene what happened (they never make or remove each other):
//   "event_start_turning" (user data: the tapped book button's name, a
//     NUL-terminated string): a particle burst, and the first page's
//     pictures start loading;
//   "event_end_turning" (user data: three ints, pack index, picture count,
//     0): a fade through white, during which the page browser replaces the
//     shelf;
//   "event_from_picture_to_pack": on the next frame a new shelf replaces
//     the page browser, without a fade.
struct ChooseEvents {
    static constexpr const char* kStartTurning = "event_start_turning";
    static constexpr const char* kEndTurning = "event_end_turning";
    static constexpr const char* kFromPictureToPack = "event_from_picture_to_pack";
};
