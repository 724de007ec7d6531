#pragma once
// Ans for the evaluation tool: its real and imaginary parts as the number
// library's fixed 22-character texts.
// Returns 'C'; *real and *imaginary point to two static buffers of 23 bytes
// (the host thread is their only user).
char kern_ans_texts(const char** real, const char** imaginary);
