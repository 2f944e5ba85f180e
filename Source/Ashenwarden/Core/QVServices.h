// Seams: how a lower layer of the game calls up the staircase.
//
// A lower layer declares a small virtual interface of what it asks of the layers above it, with the
// neutral answers as the interface's own bodies (null, false, 0, an empty text, or a logged
// warning). A higher layer implements it and installs its implementation while it is up; tests
// install their own for a scope. Until something is installed, and after it is taken away, the
// neutral answers stand.
//
//   class IQVExampleServices { public: virtual ~IQVExampleServices() = default; virtual int32 Answer() { return 0; } };
//   TQVServices<IQVExampleServices>::Get().Answer();
//   TScopedQVServices<IQVExampleServices> Scope(MyFake);
//
// Game thread only.
#pragma once

template <typename TInterface>
class TQVServices
{
public:
	// The implementation in use: the installed one, or the neutral answers (never null).
	static TInterface& Get()
	{
		if (Installed)
		{
			return *Installed;
		}
		static TInterface Neutral;
		return Neutral;
	}
	// The installed implementation, or null.
	static TInterface* GetInstalled() { return Installed; }
	// Installs an implementation; null goes back to the neutral answers.
	static void Install(TInterface* Services) { Installed = Services; }
	// Takes Services away when it is the one installed (an owner that goes away calls this).
	static void Uninstall(const TInterface* Services)
	{
		if (Installed == Services)
		{
			Installed = nullptr;
		}
	}

private:
	static inline TInterface* Installed = nullptr;
};

// Installs an implementation for the lifetime of the scope and restores the previous one.
template <typename TInterface>
class TScopedQVServices
{
public:
	explicit TScopedQVServices(TInterface& Services)
		: Previous(TQVServices<TInterface>::GetInstalled())
	{
		TQVServices<TInterface>::Install(&Services);
	}
	~TScopedQVServices() { TQVServices<TInterface>::Install(Previous); }
	TScopedQVServices(const TScopedQVServices&) = delete;
	TScopedQVServices& operator=(const TScopedQVServices&) = delete;

private:
	TInterface* Previous = nullptr;
};
