#include "Engine/Paint/CairoImage.h"

#include <cairo.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

namespace AwPaint
{
	FCairoImage::FCairoImage(int32 Width, int32 Height)
	{
		Surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height);
		Cr = cairo_create(Surface);
	}

	FCairoImage::~FCairoImage()
	{
		cairo_destroy(Cr);
		cairo_surface_destroy(Surface);
	}

	bool FCairoImage::IsValid() const
	{
		return cairo_surface_status(Surface) == CAIRO_STATUS_SUCCESS && cairo_status(Cr) == CAIRO_STATUS_SUCCESS;
	}

	// The image as an RGB PNG: the screen is painted opaque, so no alpha is lost. libpng at a low
	// compression level: a snapshot is looked at, not shipped. Kept free of C++ objects between the
	// setjmp and libpng's error jumps. False when the file cannot be written.
	bool WritePng(cairo_surface_t* Surface, const char* Path)
	{
		std::FILE* File = std::fopen(Path, "wb");
		if (!File)
		{
			return false;
		}
		png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
		png_infop Info = Png ? png_create_info_struct(Png) : nullptr;
		unsigned char* volatile Row = nullptr;
		if (!Png || !Info || setjmp(png_jmpbuf(Png)))
		{
			png_destroy_write_struct(&Png, &Info);
			std::free(Row);
			std::fclose(File);
			return false;
		}
		const int Width = cairo_image_surface_get_width(Surface);
		const int Height = cairo_image_surface_get_height(Surface);
		const int Stride = cairo_image_surface_get_stride(Surface);
		const unsigned char* Data = cairo_image_surface_get_data(Surface);
		Row = static_cast<unsigned char*>(std::malloc(size_t(Width) * 3));
		if (!Row)
		{
			png_error(Png, "out of memory");
		}
		png_init_io(Png, File);
		png_set_IHDR(Png, Info, Width, Height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
		png_set_compression_level(Png, 1);
		png_set_filter(Png, 0, PNG_FILTER_SUB);
		png_write_info(Png, Info);
		for (int Y = 0; Y < Height; ++Y)
		{
			const uint32* Pixels = reinterpret_cast<const uint32*>(Data + size_t(Y) * size_t(Stride));
			for (int X = 0; X < Width; ++X)
			{
				Row[X * 3] = uint8(Pixels[X] >> 16);
				Row[X * 3 + 1] = uint8(Pixels[X] >> 8);
				Row[X * 3 + 2] = uint8(Pixels[X]);
			}
			png_write_row(Png, Row);
		}
		png_write_end(Png, nullptr);
		png_destroy_write_struct(&Png, &Info);
		std::free(Row);
		return std::fclose(File) == 0;
	}
}
