#pragma once
// Fills a page's empty period: walking the container's controls in tab order (into containers),
// every date field without a date whose visible label's caption says "INICIAL" takes `inicio`,
// one whose label says "FINAL" takes `fim`. Dates already typed stay.
#include <QDate>

class QWidget;

void ValidaPeriodoControles(QWidget* container, const QDate& inicio, const QDate& fim);
