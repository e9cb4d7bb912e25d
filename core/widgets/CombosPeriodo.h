#pragma once
// Combos of the period filters.
class QComboBox;

// Fill a combo with the translated month / weekday names (the weekday combo keeps its selection).
void PreencheMeses(QComboBox* combo);
void PreencheDiasSemana(QComboBox* combo);
