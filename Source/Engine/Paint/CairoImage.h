// The paint pass's image: a cairo ARGB surface with its drawing context, and its writing as a PNG.
// For the painters' own sources (it includes cairo).
#pragma once

#include <cairo.h>

#include "Engine/Core/CoreMinimal.h"

namespace AwPaint
{
	struct FCairoImage
	{
		cairo_surface_t* Surface = nullptr;
		cairo_t* Cr = nullptr;
		FCairoImage(int32 Width, int32 Height)
		{
			Surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height);
			Cr = cairo_create(Surface);
		}
		~FCairoImage()
		{
			cairo_destroy(Cr);
			cairo_surface_destroy(Surface);
		}
		FCairoImage(const FCairoImage&) = delete;
		FCairoImage& operator=(const FCairoImage&) = delete;
		bool IsValid() const { return cairo_surface_status(Surface) == CAIRO_STATUS_SUCCESS && cairo_status(Cr) == CAIRO_STATUS_SUCCESS; }
	};

	// The image as an RGB PNG (a painted image is opaque, so no alpha is lost). False when the file
	// cannot be written.
	bool WritePng(cairo_surface_t* Surface, const char* Path);
}
