#pragma once
// The filter text of a report's performance row: one "name:value;" line per filled control
// of the filter panel, walking only what the user sees (a tab widget's current page).
#include <QString>

class QWidget;

QString DescricaoFiltro(const QWidget* painel);
