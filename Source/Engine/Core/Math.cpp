/*
 * Implements the engine's random streams, interpolation helpers, vectors, rotators, quaternions,
 * colours and boxes. Two process-wide random sources live here: a C-library style stream behind a
 * mutex, which feeds FMath::Rand and what is built on it, and an atomic seed for SRand;
 * FRandomStream carries its own seed instead. Rotators are turned into axes or quaternions through
 * a per-thread table of sines and cosines, and the rotate, unrotate and axis-building functions
 * share that path. Angles in rotators are degrees, while the trigonometric calls take radians.
 */
#include "Engine/Core/Math.h"
#include "Engine/Core/RandomPoints.h"

#include <atomic>
#include <cstring>
#include <mutex>

// The axes are X forward, Y right and Z up, which is also what RotationAxes gives for a zero
// rotator.
const FVector FVector::ZeroVector(0.0, 0.0, 0.0);
const FVector FVector::OneVector(1.0, 1.0, 1.0);
const FVector FVector::UpVector(0.0, 0.0, 1.0);
const FVector FVector::DownVector(0.0, 0.0, -1.0);
const FVector FVector::ForwardVector(1.0, 0.0, 0.0);
const FVector FVector::BackwardVector(-1.0, 0.0, 0.0);
const FVector FVector::RightVector(0.0, 1.0, 0.0);
const FVector FVector::LeftVector(0.0, -1.0, 0.0);
const FVector2D FVector2D::ZeroVector(0.0, 0.0);
const FVector2D FVector2D::UnitVector(1.0, 1.0);
const FIntPoint FIntPoint::ZeroValue(0, 0);
const FRotator FRotator::ZeroRotator(0.0, 0.0, 0.0);
const FLinearColor FLinearColor::White(1.f, 1.f, 1.f, 1.f);
const FLinearColor FLinearColor::Gray(0.5f, 0.5f, 0.5f, 1.f);
const FLinearColor FLinearColor::Black(0.f, 0.f, 0.f, 1.f);
const FLinearColor FLinearColor::Transparent(0.f, 0.f, 0.f, 0.f);
const FLinearColor FLinearColor::Red(1.f, 0.f, 0.f, 1.f);
const FLinearColor FLinearColor::Green(0.f, 1.f, 0.f, 1.f);
const FLinearColor FLinearColor::Blue(0.f, 0.f, 1.f, 1.f);
const FLinearColor FLinearColor::Yellow(1.f, 1.f, 0.f, 1.f);
const FColor FColor::White(255, 255, 255, 255);
const FColor FColor::Black(0, 0, 0, 255);
const FColor FColor::Transparent(0, 0, 0, 0);
const FColor FColor::Red(255, 0, 0, 255);
const FColor FColor::Green(0, 255, 0, 255);
const FColor FColor::Blue(0, 0, 255, 255);

// Hashes the exact bit pattern, so nearby values get different hashes: 1.0f gives 0x3f800000. The
// copy through memcpy reads the bits without breaking the aliasing rules.
uint32 GetTypeHash(float V)
{
	uint32 Bits;
	std::memcpy(&Bits, &V, sizeof(Bits));
	return Bits;
}

uint32 GetTypeHash(double V)
{
	uint64 Bits;
	std::memcpy(&Bits, &V, sizeof(Bits));
	return GetTypeHash(Bits);
}

// ---------------------------------------------------------------------------------------------
// The C-library style stream: glibc's TYPE_3 additive feedback generator (x[i] = x[i-3] + x[i-31]),
// kept here so that no other library user can disturb its sequence.

namespace
{
	struct FCRandomState
	{
		int32 State[31];
		// Front marks the oldest word, which the next sum overwrites. Rear trails it by three
		// places around the ring, and both must advance together to keep that distance.
		int32 Front = 3;
		int32 Rear = 0;

		explicit FCRandomState(uint32 Seed) { Seed_(Seed); }

		void Seed_(uint32 Seed)
		{
			// A zero seed would make each following word zero too, and the sums would then stay
			// zero for ever.
			if (Seed == 0)
			{
				Seed = 1;
			}
			State[0] = int32(Seed);
			int32 Word = int32(Seed);
			for (int32 i = 1; i < 31; ++i)
			{
				// 16807 * Word % 2147483647 without overflow (Schrage's method), as the C library.
				const int64 Hi = Word / 127773;
				const int64 Lo = Word % 127773;
				// For seed 1, Hi is 0 and Lo is 1, so State[1] becomes 16807; the next round gives
				// 282475249. A negative result is brought back into range by adding the modulus.
				int64 Next = 16807 * Lo - 2836 * Hi;
				if (Next < 0)
				{
					Next += 2147483647;
				}
				Word = int32(Next);
				State[i] = Word;
			}
			Front = 3;
			Rear = 0;
			// Discards ten full turns of the 31 words, as the C library does, to mix the simply
			// related seed words. Since 310 is a multiple of 31, Front and Rear end at 3 and 0
			// again.
			for (int32 i = 0; i < 310; ++i)
			{
				Next();
			}
		}

		int32 Next()
		{
			// Added as unsigned because the sum is meant to wrap, and signed overflow is
			// undefined.
			const uint32 Value = uint32(State[Front]) + uint32(State[Rear]);
			State[Front] = int32(Value);
			// The lowest bit is dropped, so the result is never negative and lies in 0 to
			// 2147483647.
			const int32 Result = int32(Value >> 1);
			if (++Front >= 31)
			{
				Front = 0;
			}
			if (++Rear >= 31)
			{
				Rear = 0;
			}
			return Result;
		}
	};

	std::mutex GCRandMutex;
	// Seed 1 is also what the C library's rand starts from when srand was not called.
	FCRandomState GCRand(1);
	std::atomic<int32> GSRandSeed{0};

	// Seed bits 0x400000 give 0x3fc00000, which is 1.5, and so 0.5. The result can be 0 but stays
	// below 1, and the upper nine bits of the seed have no influence.
	float FractionFromSeed(uint32 Seed)
	{
		// 1.0 with the seed's low 23 bits as mantissa: a float in [1, 2), minus its integral part.
		uint32 Bits = 0x3f800000u | (Seed & 0x007fffffu);
		float F;
		std::memcpy(&F, &Bits, sizeof(F));
		return F - std::trunc(F);
	}
}

void FMath::RandInit(int32 Seed)
{
	std::lock_guard<std::mutex> Lock(GCRandMutex);
	GCRand.Seed_(uint32(Seed));
}

// The mutex is not recursive, so nothing that already holds it may call this; the functions built
// on Rand take no lock themselves.
int32 FMath::Rand()
{
	std::lock_guard<std::mutex> Lock(GCRandMutex);
	return GCRand.Next();
}

float FMath::FRand()
{
	// Keeps 24 bits, as many as a float holds exactly. Dividing by the mask itself makes both 0
	// and 1 possible results.
	constexpr int32 Mask = 0x00ffffff;
	return float(Rand() & Mask) / float(Mask);
}

int32 FMath::RandHelper(int32 A)
{
	// FRand can return exactly 1, which for A = 6 would give 6; the Min holds the result at 5. For
	// A of zero or less the result is 0 and no number is drawn.
	return A > 0 ? Min(TruncToInt(FRand() * float(A)), A - 1) : 0;
}

int32 FMath::RandRange(int32 MinV, int32 MaxV)
{
	// Both ends are included, hence the + 1: 3 to 7 gives a Range of 5 and picks of 0 to 4. The
	// 64-bit arithmetic keeps the full int32 span from overflowing.
	const int64 Range = int64(MaxV) - int64(MinV) + 1;
	if (Range <= 0)
	{
		return MinV;
	}
	// RandHelper takes an int32 count, so wider ranges are scaled directly. Range - 1 is used
	// there because FRand may be 1, which then lands exactly on MaxV.
	const int64 Pick = Range > MAX_int32 ? int64(FRand() * double(Range - 1)) : int64(RandHelper(int32(Range)));
	return int32(int64(MinV) + Pick);
}

int64 FMath::RandRange(int64 MinV, int64 MaxV)
{
	if (MaxV <= MinV)
	{
		return MinV;
	}
	const double Span = double(MaxV) - double(MinV);
	const int64 Pick = SaturatingCast<int64>(std::trunc(double(FRand()) * Span));
	// Added as unsigned, so that no signed overflow can occur.
	const uint64 Result = uint64(MinV) + uint64(Pick);
	// Large limits are rounded when turned into doubles: for 0 to 2^53 + 3 the span becomes 2^53 +
	// 4, and a fraction of 1 would step past MaxV.
	return int64(Result) > MaxV ? MaxV : int64(Result);
}

float FMath::FRandRange(float MinV, float MaxV)
{
	return MinV + (MaxV - MinV) * FRand();
}

double FMath::FRandRange(double MinV, double MaxV)
{
	return MinV + (MaxV - MinV) * double(FRand());
}

bool FMath::RandBool()
{
	return RandRange(0, 1) == 1;
}

FVector2D FRandomPoints::RandPointInCircle(float Radius)
{
	FVector2D Point;
	double LengthSquared = 0.0;
	// Draws points in the square until one falls inside the unit circle, which spreads them evenly
	// over the area. About 79 percent of tries succeed, so the number of values taken from the
	// shared stream varies from call to call.
	do
	{
		Point.X = double(FMath::FRand()) * 2.0 - 1.0;
		Point.Y = double(FMath::FRand()) * 2.0 - 1.0;
		LengthSquared = Point.X * Point.X + Point.Y * Point.Y;
	} while (LengthSquared > 1.0);
	return Point * double(Radius);
}

FVector FRandomPoints::VRand()
{
	FVector Result;
	double LengthSquared = 0.0;
	do
	{
		Result.X = double(FMath::FRand()) * 2.0 - 1.0;
		Result.Y = double(FMath::FRand()) * 2.0 - 1.0;
		Result.Z = double(FMath::FRand()) * 2.0 - 1.0;
		LengthSquared = Result.X * Result.X + Result.Y * Result.Y + Result.Z * Result.Z;
	} while (LengthSquared > 1.0 || LengthSquared < double(KINDA_SMALL_NUMBER));
	return Result * (1.0 / std::sqrt(LengthSquared));
}

void FMath::SRandInit(int32 Seed)
{
	GSRandSeed.store(Seed);
}

int32 FMath::GetRandSeed()
{
	return GSRandSeed.load();
}

float FMath::SRand()
{
	// One step of a linear congruential generator in wrapping 32-bit arithmetic. From seed 0 the
	// next seed is 907633515, whose low 23 bits give about 0.198.
	const uint32 Next = uint32(GSRandSeed.load()) * 196314165u + 907633515u;
	GSRandSeed.store(int32(Next));
	return FractionFromSeed(Next);
}

float FMath::GetMappedRangeValueClamped(float InA, float InB, float OutA, float OutB, float Value)
{
	const float Divisor = InB - InA;
	// An empty input range becomes a step at InB instead of a division by zero. A reversed range
	// works too: from 10 to 0, a Value of 2 gives -8 / -10 = 0.8.
	const float Pct = Divisor == 0.f ? (Value >= InB ? 1.f : 0.f) : Clamp((Value - InA) / Divisor, 0.f, 1.f);
	return OutA + Pct * (OutB - OutA);
}

float FMath::FInterpTo(float Current, float Target, float DeltaTime, float InterpSpeed)
{
	// A speed of zero or less means no smoothing: the target is reached at once.
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	const float Dist = Target - Current;
	if (Dist * Dist < SMALL_NUMBER)
	{
		return Target;
	}
	// Covers a share of the remaining distance: from 0 to 10 with DeltaTime 0.1 and speed 5, the
	// result is 5. Clamping the share to 1 prevents overshoot on a long frame.
	return Current + Dist * Clamp(DeltaTime * InterpSpeed, 0.f, 1.f);
}

double FMath::FInterpTo(double Current, double Target, double DeltaTime, double InterpSpeed)
{
	if (InterpSpeed <= 0.0)
	{
		return Target;
	}
	const double Dist = Target - Current;
	if (Dist * Dist < SMALL_NUMBER)
	{
		return Target;
	}
	return Current + Dist * Clamp(DeltaTime * InterpSpeed, 0.0, 1.0);
}

FVector FMath::VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	const FVector Dist = Target - Current;
	// The tolerance is compared with the squared distance, which saves a square root. Close enough
	// means landing exactly on the target, so the motion does end.
	if (Dist.SizeSquared() < double(SMALL_NUMBER))
	{
		return Target;
	}
	return Current + Dist * double(Clamp(DeltaTime * InterpSpeed, 0.f, 1.f));
}

FVector2D FMath::Vector2DInterpTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime, float InterpSpeed)
{
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	const FVector2D Dist = Target - Current;
	if (Dist.SizeSquared() < double(SMALL_NUMBER))
	{
		return Target;
	}
	return Current + Dist * double(Clamp(DeltaTime * InterpSpeed, 0.f, 1.f));
}

float FMath::FInterpConstantTo(float Current, float Target, float DeltaTime, float InterpSpeed)
{
	const float Dist = Target - Current;
	if (Dist * Dist < SMALL_NUMBER)
	{
		return Target;
	}
	// The step has a fixed size rather than a share of the distance: speed 10 and DeltaTime 0.1
	// move at most 1 unit. Here a speed of zero leaves Current where it is, unlike in FInterpTo.
	const float Step = InterpSpeed * DeltaTime;
	return Current + Clamp(Dist, -Step, Step);
}

// Takes the seed from the shared stream, so it advances that stream and repeats after the same
// RandInit.
void FRandomStream::GenerateNewSeed()
{
	Initialize(FMath::Rand());
}

float FRandomStream::GetFraction()
{
	// The seed is advanced before it is read, so the value given to Initialize is not itself
	// returned as the first number.
	MutateSeed();
	return FractionFromSeed(Seed);
}

uint32 FRandomStream::GetUnsignedInt()
{
	MutateSeed();
	return Seed;
}

int32 FRandomStream::RandHelper(int32 A)
{
	// GetFraction stays below 1, so the result is at most A - 1 without a further clamp. When A is
	// zero or less the seed is not advanced.
	return A > 0 ? FMath::TruncToInt(GetFraction() * float(A)) : 0;
}

int32 FRandomStream::RandRange(int32 MinV, int32 MaxV)
{
	const int64 Range = int64(MaxV) - int64(MinV) + 1;
	// An empty range, or one with more than MAX_int32 values, gives MinV and leaves the seed
	// alone. A range of one value still advances the seed.
	if (Range <= 0 || Range > MAX_int32)
	{
		return MinV;
	}
	return int32(int64(MinV) + RandHelper(int32(Range)));
}

// ---------------------------------------------------------------------------------------------

FVector FVector::GetSafeNormal(double Tolerance) const
{
	const double S = SizeSquared();
	// A vector of exactly unit length is returned bit for bit, without the rounding a division
	// could add.
	if (S == 1.0)
	{
		return *this;
	}
	// Tolerance is a bound on the squared length, not on the length. Shorter vectors give zero, so
	// callers must be prepared for a result that is not a unit vector.
	if (S < Tolerance)
	{
		return ZeroVector;
	}
	return *this / std::sqrt(S);
}

FVector FVector::GetSafeNormal2D(double Tolerance) const
{
	const double S = SizeSquared2D();
	if (S < Tolerance)
	{
		return ZeroVector;
	}
	// Only X and Y are scaled, and the Z of the result is 0 whatever the input's height was.
	const double Scale = 1.0 / std::sqrt(S);
	return FVector(X * Scale, Y * Scale, 0.0);
}

bool FVector::Normalize(double Tolerance)
{
	const double S = SizeSquared();
	if (S > Tolerance)
	{
		*this /= std::sqrt(S);
		return true;
	}
	// A vector too short to normalize is left unchanged, unlike GetSafeNormal, which returns zero
	// for it.
	return false;
}

// Applies Rodrigues' rotation formula written out as a matrix. Axis must have unit length, or the
// result is scaled and skewed. Turning (1,0,0) by 90 degrees about (0,0,1) gives (0,1,0).
FVector FVector::RotateAngleAxis(double AngleDeg, const FVector& Axis) const
{
	double S, C;
	FMath::SinCos(&S, &C, FMath::DegreesToRadians(AngleDeg));
	const double XX = Axis.X * Axis.X, YY = Axis.Y * Axis.Y, ZZ = Axis.Z * Axis.Z;
	const double XY = Axis.X * Axis.Y, YZ = Axis.Y * Axis.Z, ZX = Axis.Z * Axis.X;
	const double XS = Axis.X * S, YS = Axis.Y * S, ZS = Axis.Z * S;
	const double OMC = 1.0 - C;
	return FVector(
		(OMC * XX + C) * X + (OMC * XY - ZS) * Y + (OMC * ZX + YS) * Z,
		(OMC * XY + ZS) * X + (OMC * YY + C) * Y + (OMC * YZ - XS) * Z,
		(OMC * ZX - YS) * X + (OMC * YZ + XS) * Y + (OMC * ZZ + C) * Z);
}

FRotator FVector::Rotation() const
{
	return ToOrientationRotator();
}

FRotator FVector::ToOrientationRotator() const
{
	FRotator R;
	// Using atan2 keeps the quadrant and copes with zeros: (0,0,5) gives yaw 0 and pitch 90. A
	// direction says nothing about roll, which is therefore 0.
	R.Yaw = FMath::RadiansToDegrees(std::atan2(Y, X));
	R.Pitch = FMath::RadiansToDegrees(std::atan2(Z, std::sqrt(X * X + Y * Y)));
	R.Roll = 0.0;
	return R;
}

FString FVector::ToString() const
{
	return FString::Printf("X=%3.3f Y=%3.3f Z=%3.3f", X, Y, Z);
}

FVector2D FVector2D::GetSafeNormal(double Tolerance) const
{
	const double S = SizeSquared();
	if (S < Tolerance)
	{
		return ZeroVector;
	}
	return *this / std::sqrt(S);
}

FString FVector2D::ToString() const
{
	return FString::Printf("X=%3.3f Y=%3.3f", X, Y);
}

bool FRotator::IsNearlyZero(double Tolerance) const
{
	// The angles are normalized first, so that a full turn of 360 degrees counts as zero.
	return std::fabs(NormalizeAxis(Pitch)) <= Tolerance && std::fabs(NormalizeAxis(Yaw)) <= Tolerance &&
		std::fabs(NormalizeAxis(Roll)) <= Tolerance;
}

bool FRotator::Equals(const FRotator& R, double Tolerance) const
{
	// The difference is normalized, not the two angles, so 359 and -1 compare as equal. Axes are
	// compared one by one; different angle triples that describe the same orientation do not
	// match.
	return std::fabs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance && std::fabs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance &&
		std::fabs(NormalizeAxis(Roll - R.Roll)) <= Tolerance;
}

namespace
{
	// The sine and cosine of the angles rotations were last built from: the same few angles (a
	// resting character's yaw) are turned into axes and quaternions many times a frame. Keyed on
	// the angle's exact bits, a hit gives exactly what sin and cos gave for it. Zero never reaches
	// the table (SinCos answers it), so the all-zero slots of a new thread never match.
	struct FSinCosMemo
	{
		// Tied to the shift by 56 in MemoSinCos, which leaves 8 bits and so an index of 0 to 255.
		// Changing the size means changing that shift.
		static constexpr uint32 NumSlots = 256;
		struct FSlot
		{
			uint64 AngleBits;
			double S;
			double C;
		};
		FSlot Slots[NumSlots];
	};
	// One table per thread, so lookups need no lock; the cost is 256 slots of 24 bytes, 6 KB for
	// each thread.
	thread_local FSinCosMemo GSinCosMemo;

	void MemoSinCos(double* S, double* C, double Angle)
	{
		// Negative zero compares equal to 0.0 and takes this way as well.
		if (Angle == 0.0)
		{
			FMath::SinCos(S, C, Angle);
			return;
		}
		uint64 Bits;
		std::memcpy(&Bits, &Angle, sizeof(Bits));
		FSinCosMemo::FSlot& Slot = GSinCosMemo.Slots[uint32((Bits * 0x9E3779B97F4A7C15ull) >> 56)];
		// Two angles may share a slot; the newer one then replaces the older, which is computed
		// again when next asked for.
		if (Slot.AngleBits != Bits)
		{
			FMath::SinCos(&Slot.S, &Slot.C, Angle);
			Slot.AngleBits = Bits;
		}
		*S = Slot.S;
		*C = Slot.C;
	}

	// Rows of the rotation matrix (the engine's FRotationMatrix): X, Y and Z axes.
	void RotationAxes(const FRotator& R, FVector& AX, FVector& AY, FVector& AZ)
	{
		double SP, CP, SY, CY, SR, CR;
		MemoSinCos(&SP, &CP, FMath::DegreesToRadians(R.Pitch));
		MemoSinCos(&SY, &CY, FMath::DegreesToRadians(R.Yaw));
		MemoSinCos(&SR, &CR, FMath::DegreesToRadians(R.Roll));
		// With yaw 90 and the others 0, AX is (0,1,0) and AY is (-1,0,0). A positive roll tips AY
		// towards negative Z. The three axes are unit length and perpendicular, which
		// UnrotateVector relies on.
		AX = FVector(CP * CY, CP * SY, SP);
		AY = FVector(SR * SP * CY - CR * SY, SR * SP * SY + CR * CY, -SR * CP);
		AZ = FVector(-(CR * SP * CY + SR * SY), CY * SR - CR * SP * SY, CR * CP);
	}
}

FVector FRotator::Vector() const
{
	FVector AX, AY, AZ;
	RotationAxes(*this, AX, AY, AZ);
	return AX;
}

FVector FRotator::RotateVector(const FVector& V) const
{
	FVector AX, AY, AZ;
	RotationAxes(*this, AX, AY, AZ);
	// Each component of V is a distance along the matching rotated axis.
	return AX * V.X + AY * V.Y + AZ * V.Z;
}

FVector FRotator::UnrotateVector(const FVector& V) const
{
	FVector AX, AY, AZ;
	RotationAxes(*this, AX, AY, AZ);
	// The dot products multiply by the transposed matrix, which is the inverse because the axes
	// are orthonormal.
	return FVector(AX | V, AY | V, AZ | V);
}

// Y is the leading axis and keeps its direction. Z only fixes the plane and is rebuilt to be
// perpendicular to Y.
FRotationMatrix FRotationMatrix::MakeFromYZ(const FVector& YAxis, const FVector& ZAxis)
{
	const FVector NewY = YAxis.GetSafeNormal();
	FVector Norm = ZAxis.GetSafeNormal();
	// Nearly along Y: any other axis would do; the up vector unless Y itself is vertical.
	if (FMath::IsNearlyEqual(std::fabs(NewY | Norm), 1.0))
	{
		Norm = std::fabs(NewY.Z) < (1.0 - KINDA_SMALL_NUMBER) ? FVector(0.0, 0.0, 1.0) : FVector(1.0, 0.0, 0.0);
	}
	const FVector NewX = (NewY ^ Norm).GetSafeNormal();
	// Already of unit length when NewX and NewY are perpendicular unit vectors, so it is not
	// normalized again.
	const FVector NewZ = NewX ^ NewY;
	// The rotator of the three axes, as the engine's matrix gives it: pitch and yaw from X, then the
	// roll that turns the unrolled Y axis onto Y.
	FRotator R(FMath::RadiansToDegrees(std::atan2(NewX.Z, std::sqrt(NewX.X * NewX.X + NewX.Y * NewX.Y))),
		FMath::RadiansToDegrees(std::atan2(NewX.Y, NewX.X)), 0.0);
	FVector AX, AY, AZ;
	RotationAxes(R, AX, AY, AZ);
	// R still has roll 0 here, so AY is the unrolled Y axis. Its dot products with NewZ and NewY
	// are the sine and cosine of the wanted roll.
	R.Roll = FMath::RadiansToDegrees(std::atan2(NewZ | AY, NewY | AY));
	return FRotationMatrix(R);
}

double FRotator::ClampAxis(double Angle)
{
	// The remainder keeps the sign of the input, so -90 stays -90 and needs the added turn to
	// become 270; 725 becomes 5.
	Angle = std::fmod(Angle, 360.0);
	if (Angle < 0.0)
	{
		Angle += 360.0;
	}
	return Angle;
}

double FRotator::NormalizeAxis(double Angle)
{
	Angle = ClampAxis(Angle);
	// Moves the upper half of the turn below zero: 270 becomes -90. Exactly 180 stays, and -180
	// also comes out as 180.
	if (Angle > 180.0)
	{
		Angle -= 360.0;
	}
	return Angle;
}

FRotator FRotator::GetNormalized() const
{
	return FRotator(NormalizeAxis(Pitch), NormalizeAxis(Yaw), NormalizeAxis(Roll));
}

FString FRotator::ToString() const
{
	return FString::Printf("P=%f Y=%f R=%f", Pitch, Yaw, Roll);
}

namespace
{
	float SRGBToLinear(uint8 C)
	{
		const float F = C / 255.f;
		// The standard sRGB decoding curve, linear near black and a power above. Byte 128 gives
		// about 0.216, not 0.502.
		return F <= 0.04045f ? F / 12.92f : std::pow((F + 0.055f) / 1.055f, 2.4f);
	}

	uint8 ToByte(float F)
	{
		// Values outside 0 to 1 are clamped before scaling, so 1.5 gives 255 instead of wrapping
		// around in the byte.
		return uint8(FMath::Clamp(FMath::RoundToInt(FMath::Clamp(F, 0.f, 1.f) * 255.f), 0, 255));
	}

	int32 HexDigit(char C)
	{
		if (C >= '0' && C <= '9') return C - '0';
		if (C >= 'a' && C <= 'f') return C - 'a' + 10;
		if (C >= 'A' && C <= 'F') return C - 'A' + 10;
		// A character that is no hex digit counts as 0; callers get no sign of malformed text.
		return 0;
	}
}

// Alpha is a plain fraction and does not go through the colour curve.
FLinearColor::FLinearColor(const FColor& C)
	: R(SRGBToLinear(C.R)), G(SRGBToLinear(C.G)), B(SRGBToLinear(C.B)), A(C.A / 255.f)
{
}

FColor FLinearColor::ToFColor(bool bSRGB) const
{
	auto Conv = [bSRGB](float F) {
		F = FMath::Clamp(F, 0.f, 1.f);
		if (bSRGB)
		{
			// The reverse of SRGBToLinear: linear 0.5 becomes about 0.735, byte 188. Alpha is
			// converted without this step.
			F = F <= 0.0031308f ? F * 12.92f : 1.055f * std::pow(F, 1.0f / 2.4f) - 0.055f;
		}
		return ToByte(F);
	};
	return FColor(Conv(R), Conv(G), Conv(B), ToByte(A));
}

FColor FLinearColor::QuantizeRound() const
{
	return FColor(ToByte(R), ToByte(G), ToByte(B), ToByte(A));
}

FString FLinearColor::ToString() const
{
	return FString::Printf("(R=%f,G=%f,B=%f,A=%f)", R, G, B, A);
}

FLinearColor FLinearColor::FromHex(const FString& Hex)
{
	// The hex digits are taken as sRGB, so the conversion to linear applies: "808080" gives about
	// 0.216 per channel.
	return FLinearColor(FColor::FromHex(Hex));
}

FColor FColor::FromHex(const FString& Hex)
{
	std::string_view S = Hex.View();
	if (!S.empty() && S.front() == '#')
	{
		S.remove_prefix(1);
	}
	// Reads two characters without a bounds test, so it is used only after the size has been
	// checked.
	auto Byte = [&S](size_t i) { return uint8(HexDigit(S[i]) * 16 + HexDigit(S[i + 1])); };
	if (S.size() == 6)
	{
		return FColor(Byte(0), Byte(2), Byte(4), 255);
	}
	if (S.size() == 8)
	{
		return FColor(Byte(0), Byte(2), Byte(4), Byte(6));
	}
	if (S.size() == 3 || S.size() == 4)
	{
		// Multiplying by 17 doubles the digit, as short hex colours require: F gives 255 and 8
		// gives 136, which is 0x88.
		auto Nib = [&S](size_t i) { return uint8(HexDigit(S[i]) * 17); };
		return FColor(Nib(0), Nib(1), Nib(2), S.size() == 4 ? Nib(3) : 255);
	}
	// Text of another length gives transparent black rather than an error.
	return FColor(0, 0, 0, 0);
}

FString FColor::ToHex() const
{
	return FString::Printf("%02X%02X%02X%02X", R, G, B, A);
}

// Quaternions.

FQuat::FQuat(const FVector& Axis, double AngleRad)
{
	// A quaternion holds the sine and cosine of half the angle. Axis must have unit length for the
	// result to be a unit quaternion.
	const double Half = 0.5 * AngleRad;
	const double S = std::sin(Half);
	X = S * Axis.X;
	Y = S * Axis.Y;
	Z = S * Axis.Z;
	W = std::cos(Half);
}

FQuat::FQuat(const FRotator& R)
{
	// Turns degrees into half the angle in radians in one factor: 90 degrees becomes pi / 4. Yaw
	// 90 alone then gives Z and W of about 0.7071.
	const double Half = DOUBLE_PI / 360.0;
	double SP, CP, SY, CY, SR, CR;
	MemoSinCos(&SP, &CP, R.Pitch * Half);
	MemoSinCos(&SY, &CY, R.Yaw * Half);
	MemoSinCos(&SR, &CR, R.Roll * Half);
	X = CR * SP * SY - SR * CP * CY;
	Y = -CR * SP * CY - SR * CP * SY;
	Z = CR * CP * SY - SR * SP * CY;
	W = CR * CP * CY + SR * SP * SY;
}

FQuat FQuat::GetNormalized(double Tolerance) const
{
	const double SquareSum = SizeSquared();
	if (SquareSum < Tolerance)
	{
		// Too short to carry a direction, so it is replaced by the rotation that changes nothing.
		return Identity;
	}
	const double Scale = 1.0 / std::sqrt(SquareSum);
	return FQuat(X * Scale, Y * Scale, Z * Scale, W * Scale);
}

FVector FQuat::RotateVector(const FVector& V) const
{
	const FVector Q(X, Y, Z);
	// Two cross products replace the full product with the quaternion and its inverse; this holds
	// only for a unit quaternion. With Z and W at 0.7071, (1,0,0) gives T = (0,1.414,0) and the
	// result (0,1,0).
	const FVector T = (Q ^ V) * 2.0;
	return V + T * W + (Q ^ T);
}

FVector FQuat::UnrotateVector(const FVector& V) const
{
	return Inverse().RotateVector(V);
}

FRotator FQuat::Rotator() const
{
	// Equals half the sine of the pitch for a unit quaternion, so it reaches 0.5 in size when
	// looking straight up or down.
	const double SingularityTest = Z * X - W * Y;
	const double YawY = 2.0 * (W * Z + X * Y);
	const double YawX = 1.0 - 2.0 * (Y * Y + Z * Z);
	constexpr double Threshold = 0.4999995;
	constexpr double RadToDeg = 180.0 / DOUBLE_PI;
	FRotator R;
	// Within about 0.08 degrees of vertical, yaw and roll turn about nearly the same axis and
	// cannot be told apart reliably. Pitch is set to the pole, and roll is derived from the yaw
	// already chosen so that the two together keep the orientation.
	if (SingularityTest < -Threshold)
	{
		R.Pitch = -90.0;
		R.Yaw = std::atan2(YawY, YawX) * RadToDeg;
		R.Roll = FRotator::NormalizeAxis(-R.Yaw - 2.0 * std::atan2(X, W) * RadToDeg);
	}
	else if (SingularityTest > Threshold)
	{
		R.Pitch = 90.0;
		R.Yaw = std::atan2(YawY, YawX) * RadToDeg;
		R.Roll = FRotator::NormalizeAxis(R.Yaw - 2.0 * std::atan2(X, W) * RadToDeg);
	}
	else
	{
		R.Pitch = std::asin(FMath::Clamp(2.0 * SingularityTest, -1.0, 1.0)) * RadToDeg;
		R.Yaw = std::atan2(YawY, YawX) * RadToDeg;
		R.Roll = std::atan2(-2.0 * (W * X + Y * Z), 1.0 - 2.0 * (X * X + Y * Y)) * RadToDeg;
	}
	return R;
}

FVector FQuat::GetForwardVector() const
{
	return RotateVector(FVector::ForwardVector);
}

bool FQuat::Equals(const FQuat& Q, double Tolerance) const
{
	const bool bSame = std::fabs(X - Q.X) <= Tolerance && std::fabs(Y - Q.Y) <= Tolerance && std::fabs(Z - Q.Z) <= Tolerance
		&& std::fabs(W - Q.W) <= Tolerance;
	// A quaternion and its negation describe the same rotation, so both signs are accepted. The
	// sign must be the same for all four components.
	const bool bNegated = std::fabs(X + Q.X) <= Tolerance && std::fabs(Y + Q.Y) <= Tolerance && std::fabs(Z + Q.Z) <= Tolerance
		&& std::fabs(W + Q.W) <= Tolerance;
	return bSame || bNegated;
}

FString FQuat::ToString() const
{
	return FString::Printf("X=%.9f Y=%.9f Z=%.9f W=%.9f", X, Y, Z, W);
}

// Boxes.

FBox& FBox::operator+=(const FVector& P)
{
	// While the box is invalid its Min and Max are ignored, so the first point becomes both
	// corners instead of stretching the box from stale values.
	if (IsValid)
	{
		Min = FVector(FMath::Min(Min.X, P.X), FMath::Min(Min.Y, P.Y), FMath::Min(Min.Z, P.Z));
		Max = FVector(FMath::Max(Max.X, P.X), FMath::Max(Max.Y, P.Y), FMath::Max(Max.Z, P.Z));
	}
	else
	{
		Min = Max = P;
		IsValid = true;
	}
	return *this;
}

FBox& FBox::operator+=(const FBox& Other)
{
	// An invalid box adds nothing. For a valid one its two corners are enough, since the extremes
	// are taken for each axis separately.
	if (Other.IsValid)
	{
		*this += Other.Min;
		*this += Other.Max;
	}
	return *this;
}

bool FBox::Intersect(const FBox& O) const
{
	if (!IsValid || !O.IsValid)
	{
		return false;
	}
	// Boxes overlap when their intervals overlap on each axis. Touching counts: 0 to 1 and 1 to 2
	// intersect.
	return Min.X <= O.Max.X && O.Min.X <= Max.X && Min.Y <= O.Max.Y && O.Min.Y <= Max.Y && Min.Z <= O.Max.Z && O.Min.Z <= Max.Z;
}

bool FBox::IntersectXY(const FBox& O) const
{
	if (!IsValid || !O.IsValid)
	{
		return false;
	}
	return Min.X <= O.Max.X && O.Min.X <= Max.X && Min.Y <= O.Max.Y && O.Min.Y <= Max.Y;
}

FVector FBox::GetClosestPointTo(const FVector& P) const
{
	// A point inside the box comes back unchanged. IsValid is not consulted, so the caller has to
	// know that the box holds something.
	return FVector(FMath::Clamp(P.X, Min.X, Max.X), FMath::Clamp(P.Y, Min.Y, Max.Y), FMath::Clamp(P.Z, Min.Z, Max.Z));
}

FString FBox::ToString() const
{
	// The temporary strings from the two ToString calls live until the end of the full expression,
	// long enough for Printf to read them.
	return FString::Printf("IsValid=%s, Min=(%s), Max=(%s)", IsValid ? "true" : "false", *Min.ToString(), *Max.ToString());
}

FQuat FRotator::Quaternion() const
{
	return FQuat(*this);
}
