// The paint pass's image: a cairo ARGB surface with its drawing context, and its writing as a PNG.
// For the painters' own sources.
#pragma once

#include "Engine/Core/CoreMinimal.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace AwPaint
{
	struct FCairoImage
	{
		cairo_surface_t* Surface = nullptr;
		cairo_t* Cr = nullptr;
		FCairoImage(int32 Width, int32 Height);
		~FCairoImage();
		FCairoImage(const FCairoImage&) = delete;
		FCairoImage& operator=(const FCairoImage&) = delete;
		bool IsValid() const;
	};

	// The image as an RGB PNG (a painted image is opaque, so no alpha is lost). False when the file
	// cannot be written.
	bool WritePng(cairo_surface_t* Surface, const char* Path);
}
