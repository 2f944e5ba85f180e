// APostProcessVolume: the look of a level's picture as data. Nothing is drawn; the settings a game
// drives (colour contrast, exposure bias) are fields that tests and traces read back.
//
// Level entry: { "Class": "PostProcessVolume", "Name": "...", "ColorContrast": [r, g, b, a],
// "AutoExposureBias": 1.0 }.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"

struct FVector4
{
	double X = 0.0;
	double Y = 0.0;
	double Z = 0.0;
	double W = 0.0;
	AW_REFLECT(X, Y, Z, W)

	FVector4() = default;
	FVector4(double InX, double InY, double InZ, double InW) : X(InX), Y(InY), Z(InZ), W(InW) {}

	FVector4 operator+(const FVector4& O) const { return FVector4(X + O.X, Y + O.Y, Z + O.Z, W + O.W); }
	FVector4 operator-(const FVector4& O) const { return FVector4(X - O.X, Y - O.Y, Z - O.Z, W - O.W); }
	FVector4 operator*(double S) const { return FVector4(X * S, Y * S, Z * S, W * S); }
	bool operator==(const FVector4& O) const { return X == O.X && Y == O.Y && Z == O.Z && W == O.W; }
	bool Equals(const FVector4& O, double Tolerance = 1e-4) const
	{
		return FMath::Abs(X - O.X) <= Tolerance && FMath::Abs(Y - O.Y) <= Tolerance && FMath::Abs(Z - O.Z) <= Tolerance
			&& FMath::Abs(W - O.W) <= Tolerance;
	}
	FString ToString() const { return FString::Printf(TEXT("X=%.3f Y=%.3f Z=%.3f W=%.3f"), X, Y, Z, W); }
};

struct FPostProcessSettings
{
	bool bOverride_ColorContrast = false;
	bool bOverride_AutoExposureBias = false;
	FVector4 ColorContrast = FVector4(1.0, 1.0, 1.0, 1.0);
	float AutoExposureBias = 0.0f;
	AW_REFLECT(bOverride_ColorContrast, bOverride_AutoExposureBias, ColorContrast, AutoExposureBias)
};

class APostProcessVolume : public AActor
{
	AW_CLASS(APostProcessVolume, AActor)

public:
	void ApplyLevelProperties(const FLevelActorProperties& Properties) override;

	FPostProcessSettings Settings;
	bool bUnbound = true;
	AW_REFLECT(Settings, bUnbound)
};
