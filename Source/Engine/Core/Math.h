// Math: FMath helpers, the random streams, vectors, rotators and colours.
//
// Random streams, each with its own state and draw formula:
// - FMath::Rand/FRand/RandRange/RandHelper/RandBool: the C-library style stream (our own copy of
//   glibc's additive feedback generator, so the sequence for a seed is the C library's), seeded by
//   FMath::RandInit. FRand is (Rand() & 0xFFFFFF) / 16777215.0, so it lies in [0, 1].
// - FMath::SRand: the engine's seeded stream (a linear congruential generator) seeded by SRandInit,
//   in [0, 1).
// - FRandomStream: independent seeded streams.
#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

#include "Engine/Core/CoreTypes.h"
#include "Engine/Core/Hash.h"
#include "Engine/Core/String.h"

#undef PI
inline constexpr float PI = 3.1415926535897932f;
inline constexpr double DOUBLE_PI = 3.141592653589793238462643383279502884197169399;
inline constexpr float SMALL_NUMBER = 1.e-8f;
inline constexpr float KINDA_SMALL_NUMBER = 1.e-4f;
inline constexpr float BIG_NUMBER = 3.4e+38f;
inline constexpr float UE_SMALL_NUMBER = SMALL_NUMBER;
inline constexpr float UE_KINDA_SMALL_NUMBER = KINDA_SMALL_NUMBER;
inline constexpr float UE_PI = PI;
inline constexpr int32 MAX_int32 = std::numeric_limits<int32>::max();
inline constexpr int32 MIN_int32 = std::numeric_limits<int32>::min();
inline constexpr int64 MAX_int64 = std::numeric_limits<int64>::max();
inline constexpr int64 MIN_int64 = std::numeric_limits<int64>::min();
inline constexpr uint8 MAX_uint8 = 0xff;
inline constexpr uint16 MAX_uint16 = 0xffff;
inline constexpr uint32 MAX_uint32 = 0xffffffffu;
inline constexpr float MAX_flt = 3.402823466e+38f;

struct FVector;
struct FVector2D;

struct FMath
{
	template <typename T>
	static constexpr T Min(const T A, const T B) { return A < B ? A : B; }
	template <typename T>
	static constexpr T Max(const T A, const T B) { return A > B ? A : B; }
	template <typename T>
	static constexpr T Min3(const T A, const T B, const T C) { return Min(Min(A, B), C); }
	template <typename T>
	static constexpr T Max3(const T A, const T B, const T C) { return Max(Max(A, B), C); }
	template <typename T>
	static constexpr T Clamp(const T X, const T MinV, const T MaxV) { return X < MinV ? MinV : (X < MaxV ? X : MaxV); }
	template <typename T>
	static constexpr T Abs(const T A) { return A < T(0) ? -A : A; }
	template <typename T>
	static constexpr T Sign(const T A) { return A > T(0) ? T(1) : (A < T(0) ? T(-1) : T(0)); }
	template <typename T>
	static constexpr T Square(const T A) { return A * A; }
	template <typename T, typename U>
	static constexpr T Lerp(const T& A, const T& B, const U& Alpha) { return T(A + Alpha * (B - A)); }
	template <typename T>
	static constexpr bool IsPowerOfTwo(T Value) { return Value > 0 && (Value & (Value - 1)) == 0; }

	static float Sqrt(float V) { return std::sqrt(V); }
	static double Sqrt(double V) { return std::sqrt(V); }
	static float InvSqrt(float V) { return 1.0f / std::sqrt(V); }
	static float Pow(float A, float B) { return std::pow(A, B); }
	static double Pow(double A, double B) { return std::pow(A, B); }
	static float Exp(float V) { return std::exp(V); }
	static float Loge(float V) { return std::log(V); }
	static float LogX(float Base, float V) { return std::log(V) / std::log(Base); }
	static float Sin(float V) { return std::sin(V); }
	static double Sin(double V) { return std::sin(V); }
	static float Cos(float V) { return std::cos(V); }
	static double Cos(double V) { return std::cos(V); }
	static float Tan(float V) { return std::tan(V); }
	static float Asin(float V) { return std::asin(Clamp(V, -1.f, 1.f)); }
	static float Acos(float V) { return std::acos(Clamp(V, -1.f, 1.f)); }
	static float Atan(float V) { return std::atan(V); }
	static float Atan2(float Y, float X) { return std::atan2(Y, X); }
	static double Atan2(double Y, double X) { return std::atan2(Y, X); }
	// Zero (of either sign) is the angle most rotations have about two of their axes: its sine is
	// itself and its cosine one, exactly what sin and cos return for it.
	static void SinCos(float* S, float* C, float V)
	{
		if (V == 0.f)
		{
			*S = V;
			*C = 1.f;
			return;
		}
		*S = std::sin(V);
		*C = std::cos(V);
	}
	static void SinCos(double* S, double* C, double V)
	{
		if (V == 0.0)
		{
			*S = V;
			*C = 1.0;
			return;
		}
		*S = std::sin(V);
		*C = std::cos(V);
	}
	static float Fmod(float X, float Y) { return Y == 0.f ? 0.f : std::fmod(X, Y); }
	static double Fmod(double X, double Y) { return Y == 0.0 ? 0.0 : std::fmod(X, Y); }
	static float Frac(float V) { return V - std::floor(V); }
	static float Fractional(float V) { return V - std::trunc(V); }
	static double Fractional(double V) { return V - std::trunc(V); }
	static float FloorToFloat(float V) { return std::floor(V); }
	static double FloorToDouble(double V) { return std::floor(V); }
	static float CeilToFloat(float V) { return std::ceil(V); }
	static float RoundToFloat(float V) { return std::floor(V + 0.5f); }
	static float TruncToFloat(float V) { return std::trunc(V); }
	static bool IsNaN(float V) { return std::isnan(V); }
	static bool IsNaN(double V) { return std::isnan(V); }
	static bool IsFinite(float V) { return std::isfinite(V); }
	static bool IsFinite(double V) { return std::isfinite(V); }
	static float RadiansToDegrees(float R) { return R * (180.f / PI); }
	static double RadiansToDegrees(double R) { return R * (180.0 / DOUBLE_PI); }
	static float DegreesToRadians(float D) { return D * (PI / 180.f); }
	static double DegreesToRadians(double D) { return D * (DOUBLE_PI / 180.0); }

	// Float to integer conversions, defined for every input: NaN gives 0, out-of-range values
	// saturate at the integer's limits.
	template <typename TInt, typename TFloat>
	static TInt SaturatingCast(TFloat V)
	{
		static_assert(std::is_integral_v<TInt> && std::is_floating_point_v<TFloat>);
		if (std::isnan(V))
		{
			return 0;
		}
		constexpr long double Lo = (long double)std::numeric_limits<TInt>::min();
		constexpr long double Hi = (long double)std::numeric_limits<TInt>::max();
		const long double L = (long double)V;
		if (L <= Lo)
		{
			return std::numeric_limits<TInt>::min();
		}
		if (L >= Hi)
		{
			return std::numeric_limits<TInt>::max();
		}
		return TInt(L);
	}
	// A + B, saturated at the limits of the type instead of wrapping (int32 and int64 counters).
	template <typename TInt>
	static constexpr TInt SaturatingAdd(TInt A, TInt B)
	{
		static_assert(std::is_integral_v<TInt> && std::is_signed_v<TInt>);
		TInt Sum = 0;
		if (__builtin_add_overflow(A, B, &Sum))
		{
			return B > 0 ? std::numeric_limits<TInt>::max() : std::numeric_limits<TInt>::min();
		}
		return Sum;
	}
	// A double as a float, without the undefined conversion of finite values beyond the float
	// range: those become infinities of their sign (NaN and infinities pass through).
	static float NarrowToFloat(double V)
	{
		constexpr double FloatMax = double(std::numeric_limits<float>::max());
		if (V > FloatMax)
		{
			return std::numeric_limits<float>::infinity();
		}
		if (V < -FloatMax)
		{
			return -std::numeric_limits<float>::infinity();
		}
		return float(V);
	}
	static int32 TruncToInt(float V) { return SaturatingCast<int32>(std::trunc(V)); }
	static int32 TruncToInt(double V) { return SaturatingCast<int32>(std::trunc(V)); }
	static int32 TruncToInt32(float V) { return TruncToInt(V); }
	static int32 TruncToInt32(double V) { return TruncToInt(V); }
	// As SaturatingCast<int64>(trunc(V)), with double comparisons only (the conversion truncates).
	static int64 TruncToInt64(double V)
	{
		if (std::isnan(V))
		{
			return 0;
		}
		if (V >= 9223372036854775807.0)
		{
			return std::numeric_limits<int64>::max();
		}
		if (V <= -9223372036854775808.0)
		{
			return std::numeric_limits<int64>::min();
		}
		return int64(V);
	}
	static int32 FloorToInt(float V) { return SaturatingCast<int32>(std::floor(V)); }
	static int32 FloorToInt(double V) { return SaturatingCast<int32>(std::floor(V)); }
	static int32 FloorToInt32(float V) { return FloorToInt(V); }
	static int32 FloorToInt32(double V) { return FloorToInt(V); }
	static int64 FloorToInt64(double V) { return SaturatingCast<int64>(std::floor(V)); }
	static int32 CeilToInt(float V) { return SaturatingCast<int32>(std::ceil(V)); }
	static int32 CeilToInt(double V) { return SaturatingCast<int32>(std::ceil(V)); }
	static int64 CeilToInt64(double V) { return SaturatingCast<int64>(std::ceil(V)); }
	// Rounds half up, as the engine (floor(x + 0.5)).
	static int32 RoundToInt(float V) { return SaturatingCast<int32>(std::floor(V + 0.5f)); }
	static int32 RoundToInt(double V) { return SaturatingCast<int32>(std::floor(V + 0.5)); }
	static int64 RoundToInt64(double V) { return SaturatingCast<int64>(std::floor(V + 0.5)); }

	static bool IsNearlyEqual(float A, float B, float Tolerance = SMALL_NUMBER) { return std::fabs(A - B) <= Tolerance; }
	static bool IsNearlyEqual(double A, double B, double Tolerance = SMALL_NUMBER) { return std::fabs(A - B) <= Tolerance; }
	static bool IsNearlyZero(float V, float Tolerance = SMALL_NUMBER) { return std::fabs(V) <= Tolerance; }
	static bool IsNearlyZero(double V, double Tolerance = SMALL_NUMBER) { return std::fabs(V) <= Tolerance; }
	static float GetMappedRangeValueClamped(float InA, float InB, float OutA, float OutB, float Value);

	// Interpolation toward a target at a speed (exponential ease).
	static float FInterpTo(float Current, float Target, float DeltaTime, float InterpSpeed);
	static double FInterpTo(double Current, double Target, double DeltaTime, double InterpSpeed);
	static float FInterpConstantTo(float Current, float Target, float DeltaTime, float InterpSpeed);
	// The same ease for vectors: a speed of 0 or less snaps to the target, as does a remaining squared
	// distance below 1e-8 (SMALL_NUMBER, as FInterpTo); else the vector moves by the remaining
	// distance x clamp(DeltaTime x InterpSpeed, 0, 1).
	static FVector VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed);
	static FVector2D Vector2DInterpTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime, float InterpSpeed);

	// The C-library style stream.
	static constexpr int32 RandMax = 2147483647;
	static void RandInit(int32 Seed);
	static int32 Rand();
	static float FRand();
	// An integer in [0, A - 1]; 0 when A <= 0.
	static int32 RandHelper(int32 A);
	// An integer in [Min, Max] inclusive.
	static int32 RandRange(int32 Min, int32 Max);
	static int64 RandRange(int64 Min, int64 Max);
	static float FRandRange(float Min, float Max);
	static float RandRange(float Min, float Max) { return FRandRange(Min, Max); }
	static double FRandRange(double Min, double Max);
	static bool RandBool();

	// The engine's seeded stream.
	static void SRandInit(int32 Seed);
	static int32 GetRandSeed();
	static float SRand();
};

// An independent random stream with the engine's generator.
struct FRandomStream
{
	FRandomStream() = default;
	explicit FRandomStream(int32 InSeed) { Initialize(InSeed); }
	void Initialize(int32 InSeed) { InitialSeed = InSeed; Seed = uint32(InSeed); }
	void Reset() { Seed = uint32(InitialSeed); }
	int32 GetInitialSeed() const { return InitialSeed; }
	int32 GetCurrentSeed() const { return int32(Seed); }
	void GenerateNewSeed();
	// In [0, 1).
	float GetFraction();
	float FRand() { return GetFraction(); }
	uint32 GetUnsignedInt();
	int32 RandHelper(int32 A);
	int32 RandRange(int32 Min, int32 Max);
	float FRandRange(float Min, float Max) { return Min + (Max - Min) * FRand(); }

private:
	void MutateSeed() { Seed = (Seed * 196314165u) + 907633515u; }
	int32 InitialSeed = 0;
	uint32 Seed = 0;
};

struct FRotator;
struct FQuat;

struct FVector
{
	double X = 0.0;
	double Y = 0.0;
	double Z = 0.0;

	// Reflected as a record of its components.
	template <typename FVisitor>
	void VisitFields(FVisitor& V) { V("X", X); V("Y", Y); V("Z", Z); }

	constexpr FVector() = default;
	constexpr FVector(double InX, double InY, double InZ) : X(InX), Y(InY), Z(InZ) {}
	explicit constexpr FVector(double V) : X(V), Y(V), Z(V) {}
	explicit FVector(EForceInit) {}

	static const FVector ZeroVector;
	static const FVector OneVector;
	static const FVector UpVector;
	static const FVector DownVector;
	static const FVector ForwardVector;
	static const FVector BackwardVector;
	static const FVector RightVector;
	static const FVector LeftVector;

	constexpr FVector operator+(const FVector& V) const { return FVector(X + V.X, Y + V.Y, Z + V.Z); }
	constexpr FVector operator-(const FVector& V) const { return FVector(X - V.X, Y - V.Y, Z - V.Z); }
	constexpr FVector operator*(double S) const { return FVector(X * S, Y * S, Z * S); }
	constexpr FVector operator/(double S) const { return FVector(X / S, Y / S, Z / S); }
	constexpr FVector operator*(const FVector& V) const { return FVector(X * V.X, Y * V.Y, Z * V.Z); }
	constexpr FVector operator/(const FVector& V) const { return FVector(X / V.X, Y / V.Y, Z / V.Z); }
	constexpr FVector operator-() const { return FVector(-X, -Y, -Z); }
	FVector& operator+=(const FVector& V) { X += V.X; Y += V.Y; Z += V.Z; return *this; }
	FVector& operator-=(const FVector& V) { X -= V.X; Y -= V.Y; Z -= V.Z; return *this; }
	FVector& operator*=(double S) { X *= S; Y *= S; Z *= S; return *this; }
	FVector& operator/=(double S) { X /= S; Y /= S; Z /= S; return *this; }
	constexpr bool operator==(const FVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
	constexpr bool operator!=(const FVector& V) const { return !(*this == V); }
	// Dot product, as the engine's operator|.
	constexpr double operator|(const FVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
	// Cross product, as the engine's operator^.
	constexpr FVector operator^(const FVector& V) const { return FVector(Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X); }

	static constexpr double DotProduct(const FVector& A, const FVector& B) { return A | B; }
	static constexpr FVector CrossProduct(const FVector& A, const FVector& B) { return A ^ B; }
	static double Dist(const FVector& A, const FVector& B) { return (A - B).Size(); }
	static double Distance(const FVector& A, const FVector& B) { return Dist(A, B); }
	static constexpr double DistSquared(const FVector& A, const FVector& B) { return (A - B).SizeSquared(); }
	static double Dist2D(const FVector& A, const FVector& B) { return (A - B).Size2D(); }
	static constexpr double DistSquared2D(const FVector& A, const FVector& B) { return (A - B).SizeSquared2D(); }

	double Size() const { return std::sqrt(SizeSquared()); }
	double Length() const { return Size(); }
	constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z; }
	double Size2D() const { return std::sqrt(SizeSquared2D()); }
	constexpr double SizeSquared2D() const { return X * X + Y * Y; }
	bool IsZero() const { return X == 0.0 && Y == 0.0 && Z == 0.0; }
	bool IsNearlyZero(double Tolerance = KINDA_SMALL_NUMBER) const
	{
		return std::fabs(X) <= Tolerance && std::fabs(Y) <= Tolerance && std::fabs(Z) <= Tolerance;
	}
	bool Equals(const FVector& V, double Tolerance = KINDA_SMALL_NUMBER) const
	{
		return std::fabs(X - V.X) <= Tolerance && std::fabs(Y - V.Y) <= Tolerance && std::fabs(Z - V.Z) <= Tolerance;
	}
	FVector GetSafeNormal(double Tolerance = SMALL_NUMBER) const;
	FVector GetSafeNormal2D(double Tolerance = SMALL_NUMBER) const;
	bool Normalize(double Tolerance = SMALL_NUMBER);
	FVector GetAbs() const { return FVector(std::fabs(X), std::fabs(Y), std::fabs(Z)); }
	double GetMax() const { return FMath::Max3(X, Y, Z); }
	double GetMin() const { return FMath::Min3(X, Y, Z); }
	// Rotates around Axis by AngleDeg degrees (right-handed about the axis: +X turns toward +Y about +Z).
	FVector RotateAngleAxis(double AngleDeg, const FVector& Axis) const;
	FRotator Rotation() const;
	FRotator ToOrientationRotator() const;
	FString ToString() const;
};

inline FVector operator*(double S, const FVector& V) { return V * S; }

struct FVector2D
{
	double X = 0.0;
	double Y = 0.0;

	template <typename FVisitor>
	void VisitFields(FVisitor& V) { V("X", X); V("Y", Y); }

	constexpr FVector2D() = default;
	constexpr FVector2D(double InX, double InY) : X(InX), Y(InY) {}
	explicit FVector2D(EForceInit) {}
	static const FVector2D ZeroVector;
	static const FVector2D UnitVector;

	constexpr FVector2D operator+(const FVector2D& V) const { return FVector2D(X + V.X, Y + V.Y); }
	constexpr FVector2D operator-(const FVector2D& V) const { return FVector2D(X - V.X, Y - V.Y); }
	constexpr FVector2D operator*(double S) const { return FVector2D(X * S, Y * S); }
	constexpr FVector2D operator/(double S) const { return FVector2D(X / S, Y / S); }
	constexpr FVector2D operator*(const FVector2D& V) const { return FVector2D(X * V.X, Y * V.Y); }
	constexpr FVector2D operator/(const FVector2D& V) const { return FVector2D(X / V.X, Y / V.Y); }
	constexpr FVector2D operator-() const { return FVector2D(-X, -Y); }
	FVector2D& operator+=(const FVector2D& V) { X += V.X; Y += V.Y; return *this; }
	FVector2D& operator-=(const FVector2D& V) { X -= V.X; Y -= V.Y; return *this; }
	FVector2D& operator*=(double S) { X *= S; Y *= S; return *this; }
	constexpr bool operator==(const FVector2D& V) const { return X == V.X && Y == V.Y; }
	constexpr bool operator!=(const FVector2D& V) const { return !(*this == V); }
	double Size() const { return std::sqrt(X * X + Y * Y); }
	constexpr double SizeSquared() const { return X * X + Y * Y; }
	static double Distance(const FVector2D& A, const FVector2D& B) { return (A - B).Size(); }
	static constexpr double DotProduct(const FVector2D& A, const FVector2D& B) { return A.X * B.X + A.Y * B.Y; }
	FVector2D GetSafeNormal(double Tolerance = SMALL_NUMBER) const;
	bool IsNearlyZero(double Tolerance = KINDA_SMALL_NUMBER) const { return std::fabs(X) <= Tolerance && std::fabs(Y) <= Tolerance; }
	bool Equals(const FVector2D& V, double Tolerance = KINDA_SMALL_NUMBER) const
	{
		return std::fabs(X - V.X) <= Tolerance && std::fabs(Y - V.Y) <= Tolerance;
	}
	FString ToString() const;
};

struct FIntPoint
{
	int32 X = 0;
	int32 Y = 0;
	template <typename FVisitor>
	void VisitFields(FVisitor& V) { V("X", X); V("Y", Y); }
	constexpr FIntPoint() = default;
	constexpr FIntPoint(int32 InX, int32 InY) : X(InX), Y(InY) {}
	constexpr bool operator==(const FIntPoint& O) const { return X == O.X && Y == O.Y; }
	constexpr bool operator!=(const FIntPoint& O) const { return !(*this == O); }
	static const FIntPoint ZeroValue;
};

inline uint32 GetTypeHash(const FIntPoint& P) { return HashCombine(uint32(P.X), uint32(P.Y)); }

struct FIntVector
{
	int32 X = 0;
	int32 Y = 0;
	int32 Z = 0;
	template <typename FVisitor>
	void VisitFields(FVisitor& V) { V("X", X); V("Y", Y); V("Z", Z); }
	constexpr FIntVector() = default;
	constexpr FIntVector(int32 InX, int32 InY, int32 InZ) : X(InX), Y(InY), Z(InZ) {}
	constexpr bool operator==(const FIntVector& O) const { return X == O.X && Y == O.Y && Z == O.Z; }
	constexpr bool operator!=(const FIntVector& O) const { return !(*this == O); }
};

// Rotation in degrees: Pitch about Y, Yaw about Z, Roll about X.
struct FRotator
{
	double Pitch = 0.0;
	double Yaw = 0.0;
	double Roll = 0.0;

	template <typename FVisitor>
	void VisitFields(FVisitor& V) { V("Pitch", Pitch); V("Yaw", Yaw); V("Roll", Roll); }

	constexpr FRotator() = default;
	constexpr FRotator(double InPitch, double InYaw, double InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}
	explicit FRotator(EForceInit) {}
	static const FRotator ZeroRotator;

	constexpr FRotator operator+(const FRotator& R) const { return FRotator(Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll); }
	constexpr FRotator operator-(const FRotator& R) const { return FRotator(Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll); }
	constexpr FRotator operator*(double S) const { return FRotator(Pitch * S, Yaw * S, Roll * S); }
	FRotator& operator+=(const FRotator& R) { Pitch += R.Pitch; Yaw += R.Yaw; Roll += R.Roll; return *this; }
	constexpr bool operator==(const FRotator& R) const { return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll; }
	constexpr bool operator!=(const FRotator& R) const { return !(*this == R); }
	bool IsZero() const { return Pitch == 0.0 && Yaw == 0.0 && Roll == 0.0; }
	bool IsNearlyZero(double Tolerance = KINDA_SMALL_NUMBER) const;
	bool Equals(const FRotator& R, double Tolerance = KINDA_SMALL_NUMBER) const;

	// The unit vector the rotation points X along.
	FVector Vector() const;
	FVector RotateVector(const FVector& V) const;
	FVector UnrotateVector(const FVector& V) const;
	static double ClampAxis(double Angle);
	static double NormalizeAxis(double Angle);
	FRotator GetNormalized() const;
	FRotator GetInverse() const { return FRotator(-Pitch, -Yaw, -Roll); }
	FQuat Quaternion() const;
	FString ToString() const;
};

// A rotation quaternion (X, Y, Z the vector part, W the scalar part).
struct FQuat
{
	double X = 0.0;
	double Y = 0.0;
	double Z = 0.0;
	double W = 1.0;

	template <typename FVisitor>
	void VisitFields(FVisitor& V) { V("X", X); V("Y", Y); V("Z", Z); V("W", W); }

	constexpr FQuat() = default;
	constexpr FQuat(double InX, double InY, double InZ, double InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
	static const FQuat Identity;

	// About a unit axis by an angle in radians.
	FQuat(const FVector& Axis, double AngleRad);
	explicit FQuat(const FRotator& R);

	constexpr bool operator==(const FQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
	constexpr bool operator!=(const FQuat& Q) const { return !(*this == Q); }
	// The composition: (A * B) rotates by B first, then by A.
	constexpr FQuat operator*(const FQuat& Q) const
	{
		return FQuat(W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y, W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
			W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W, W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z);
	}
	constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
	double Size() const { return std::sqrt(SizeSquared()); }
	// Unit length; the identity when the quaternion is nearly zero.
	FQuat GetNormalized(double Tolerance = SMALL_NUMBER) const;
	// The inverse of a unit quaternion.
	constexpr FQuat Inverse() const { return FQuat(-X, -Y, -Z, W); }
	FVector RotateVector(const FVector& V) const;
	FVector UnrotateVector(const FVector& V) const;
	// As the engine: pitch in [-90, 90], yaw and roll in (-180, 180], with the gimbal-lock cases.
	FRotator Rotator() const;
	FVector GetForwardVector() const;
	// Same rotation within the tolerance (q and -q are the same rotation).
	bool Equals(const FQuat& Q, double Tolerance = KINDA_SMALL_NUMBER) const;
	FString ToString() const;
};

// An axis-aligned box. A default box is invalid (empty); adding a point makes it valid.
struct FBox
{
	FVector Min = FVector::ZeroVector;
	FVector Max = FVector::ZeroVector;
	bool IsValid = false;

	constexpr FBox() = default;
	explicit FBox(EForceInit) {}
	constexpr FBox(const FVector& InMin, const FVector& InMax) : Min(InMin), Max(InMax), IsValid(true) {}
	static FBox BuildAABB(const FVector& Origin, const FVector& Extent) { return FBox(Origin - Extent, Origin + Extent); }

	FBox& operator+=(const FVector& P);
	FBox& operator+=(const FBox& Other);
	FBox operator+(const FVector& P) const { FBox B = *this; B += P; return B; }
	bool operator==(const FBox& O) const { return Min == O.Min && Max == O.Max && IsValid == O.IsValid; }

	FVector GetCenter() const { return (Min + Max) * 0.5; }
	FVector GetExtent() const { return (Max - Min) * 0.5; }
	FVector GetSize() const { return Max - Min; }
	void GetCenterAndExtents(FVector& Center, FVector& Extents) const { Center = GetCenter(); Extents = GetExtent(); }
	FBox ExpandBy(double W) const { return FBox(Min - FVector(W), Max + FVector(W)); }
	FBox ExpandBy(const FVector& V) const { return FBox(Min - V, Max + V); }
	FBox ShiftBy(const FVector& Offset) const { return FBox(Min + Offset, Max + Offset); }
	// Touching boxes intersect (closed intervals).
	bool Intersect(const FBox& O) const;
	bool IntersectXY(const FBox& O) const;
	// Strictly inside.
	bool IsInside(const FVector& P) const { return P.X > Min.X && P.X < Max.X && P.Y > Min.Y && P.Y < Max.Y && P.Z > Min.Z && P.Z < Max.Z; }
	bool IsInsideOrOn(const FVector& P) const { return P.X >= Min.X && P.X <= Max.X && P.Y >= Min.Y && P.Y <= Max.Y && P.Z >= Min.Z && P.Z <= Max.Z; }
	bool IsInsideXY(const FVector& P) const { return P.X > Min.X && P.X < Max.X && P.Y > Min.Y && P.Y < Max.Y; }
	FVector GetClosestPointTo(const FVector& P) const;
	double ComputeSquaredDistanceToPoint(const FVector& P) const { return FVector::DistSquared(P, GetClosestPointTo(P)); }
	FString ToString() const;
};

inline constexpr FQuat FQuat::Identity(0.0, 0.0, 0.0, 1.0);

struct FColor;

struct FLinearColor
{
	float R = 0.f;
	float G = 0.f;
	float B = 0.f;
	float A = 0.f;

	template <typename FVisitor>
	void VisitFields(FVisitor& V) { V("R", R); V("G", G); V("B", B); V("A", A); }

	constexpr FLinearColor() = default;
	constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.0f) : R(InR), G(InG), B(InB), A(InA) {}
	explicit FLinearColor(EForceInit) {}
	FLinearColor(const FColor& C);

	static const FLinearColor White;
	static const FLinearColor Gray;
	static const FLinearColor Black;
	static const FLinearColor Transparent;
	static const FLinearColor Red;
	static const FLinearColor Green;
	static const FLinearColor Blue;
	static const FLinearColor Yellow;

	constexpr bool operator==(const FLinearColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
	constexpr bool operator!=(const FLinearColor& C) const { return !(*this == C); }
	constexpr FLinearColor operator*(float S) const { return FLinearColor(R * S, G * S, B * S, A * S); }
	constexpr FLinearColor operator+(const FLinearColor& C) const { return FLinearColor(R + C.R, G + C.G, B + C.B, A + C.A); }
	FColor ToFColor(bool bSRGB) const;
	FColor QuantizeRound() const;
	FString ToString() const;
	// From an sRGB hex text ("#RRGGBB", "RRGGBBAA" ...).
	static FLinearColor FromHex(const FString& Hex);
};

struct FColor
{
	uint8 B = 0;
	uint8 G = 0;
	uint8 R = 0;
	uint8 A = 0;

	template <typename FVisitor>
	void VisitFields(FVisitor& V) { V("R", R); V("G", G); V("B", B); V("A", A); }

	constexpr FColor() = default;
	constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : B(InB), G(InG), R(InR), A(InA) {}
	explicit FColor(EForceInit) {}

	static const FColor White;
	static const FColor Black;
	static const FColor Transparent;
	static const FColor Red;
	static const FColor Green;
	static const FColor Blue;

	constexpr bool operator==(const FColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
	constexpr bool operator!=(const FColor& C) const { return !(*this == C); }
	// "#RRGGBB" or "RRGGBBAA" (leading '#' optional); invalid digits read as 0.
	static FColor FromHex(const FString& Hex);
	FString ToHex() const;
	FLinearColor ReinterpretAsLinear() const { return FLinearColor(R / 255.f, G / 255.f, B / 255.f, A / 255.f); }
};

namespace EAxis
{
	enum Type
	{
		None,
		X,
		Y,
		Z,
	};
}

// A rotation seen as its three unit axes: X forward, Y right, Z up, turned by the rotator (the
// movement of a controller's yaw: forward and right on the ground from two axes of one rotation).
struct FRotationMatrix
{
	explicit FRotationMatrix(const FRotator& InRotation) : Rotation(InRotation) {}
	// The rotation whose Y axis is YAxis and whose Z axis is as close to ZAxis as an axis at right
	// angles to Y can be (the engine's rule: X = Y x Z, then Z = X x Y; a Z along Y is replaced by
	// the up vector, or by the X axis when Y itself is vertical).
	static FRotationMatrix MakeFromYZ(const FVector& YAxis, const FVector& ZAxis);
	FRotator Rotator() const { return Rotation; }
	FVector GetUnitAxis(EAxis::Type Axis) const
	{
		switch (Axis)
		{
		case EAxis::X: return Rotation.RotateVector(FVector(1.0, 0.0, 0.0));
		case EAxis::Y: return Rotation.RotateVector(FVector(0.0, 1.0, 0.0));
		case EAxis::Z: return Rotation.RotateVector(FVector(0.0, 0.0, 1.0));
		default: return FVector::ZeroVector;
		}
	}

private:
	FRotator Rotation;
};
