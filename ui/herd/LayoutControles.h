#pragma once
// Layout helpers of the herd forms: stacking the visible fields of a container and
// filling empty period dates.
#include <QDate>

class QWidget;

// Stacks the visible static texts (and the controls they label) from the top, counting
// radio groups, panels and check boxes; returns the height used.
int ReposicionaControles(QWidget* container);
// Stacks the panel's own children in two columns: visible static texts (and radio groups and
// panels, which push both columns) at the label top, other named controls at the edit top,
// `passo` apart; each hidden caption or group lowers `altura` by `passo`. Labels, bevels and
// group boxes stay where they are.
void ReposicionaControlesPainel(QWidget* painel, int topoRotulo, int topoEdit, int& altura, int passo);
// Each visible label whose caption holds "INICIAL" ("FINAL") and labels an empty date
// control gets the start (end) date; filled dates stay.
void PreenchePeriodoControles(QWidget* container, const QDate& inicio, const QDate& fim);
