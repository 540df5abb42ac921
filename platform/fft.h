#pragma once
// The unnormalised forward discrete Fourier transform the spectrum relies on:
// X[k] = sum x[n] e^(-2 pi i k n / N), natural bin order, inputs unchanged.
namespace platform {

// n points (planned once per size; 256 is the one in use), inverse 0 for the
// forward transform, anything else for the unnormalised inverse. The arrays
// hold n values each and may be the program's 1-based tables passed at their
// first element.
void fft_float(int n, int inverse, const float* realIn, const float* imagIn, float* realOut, float* imagOut);

}  // namespace platform
