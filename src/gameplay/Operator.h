#pragma once
#include "gameplay/Obstacle.h"

#include <string>
#include <vector>

namespace bc {

class WorldText;

/// A gate that shows a number: "X3" for a multiplying gate, "-5" for a subtracting one.
class Operator : public Obstacle {
public:
    /// Shows the number; found under the gate at creation when the template leaves it unset.
    Ref<WorldText> m_operatorText;
    std::string m_prefixOperator;
    /// The gate's number.
    int m_operator = 1;

    /// Sets the number (never below 0) and shows it, or "??" while the gate is hidden.
    void UpdateOperator(int _newValue);
    /// What the gate's text shows now.
    [[nodiscard]] const std::string& DisplayedText() const { return m_displayedText; }
    /// A quick pop of the number: 1.5 times its scale and back over 0.1 s each way, linear.
    void AnimateText();
    /// Shows a hidden (mystery) gate's cover going away and its number.
    void RevealMysterie() override;

protected:
    void Awake() override;

    /// Picks the number from `list` with the used visual's IndexColor, so that one draw gives both
    /// the number and the colour: index = nearest integer to IndexColor·(size − 1), ties to even.
    void PickOperator(const std::vector<int>& list, const char* listName);

private:
    std::string m_displayedText;
};

} // namespace bc
