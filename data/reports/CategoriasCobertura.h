#pragma once
// The categories every covering graph shares: a covering that repeats an earlier one of its
// cycle ("Recoberturas"), a covering without a previous weaning ("Primíparas"), a covering
// made before the previous weaning, while the sow still nursed ("Lactante Coberta"), and,
// for every other covering, the caller's own expression (usually the weaning-to-covering
// interval or its class). Tested in that order, so a repeat covering made while lactating is
// still a repeat covering.
//
// The expressions read three aliases the caller joins: C (emrCobertura), c1 (the first
// covering of the cycle, CobRelCompleto.cdPrimeiraCobertura) and DAnt (the previous weaning,
// DesmAntRel.dtDesmameAnterior).
#include <QString>

// The category text: the three captions (translated) or Expressao.
QString RetornaCategoriaCobertura(const QString& Expressao);
// Its sort key: -97, -98 and -96 for the three groups, so that they come before the
// ordinary intervals, or Expressao.
QString RetornaOrdemCategoriaCobertura(const QString& Expressao);

// The same groups over the IDC class caption and class order of the covering graphs.
QString RetornaDescricaoIDC(const QString& Descricao);
QString RetornaOrdemIDC(const QString& Ordem);
