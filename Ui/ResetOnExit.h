#pragma once

// Sets a variable for the lifetime of a scope and puts the given value back when the scope
// ends, also when an exception leaves it.
template <class T>
class TResetOnExit {
public:
    TResetOnExit(T& aVariable, T aValueNow, T aValueAfter) : FVariable(aVariable), FValueAfter(aValueAfter) {
        FVariable = aValueNow;
    }
    TResetOnExit(const TResetOnExit&) = delete;
    TResetOnExit& operator=(const TResetOnExit&) = delete;
    ~TResetOnExit() { FVariable = FValueAfter; }

private:
    T& FVariable;
    T FValueAfter;
};
