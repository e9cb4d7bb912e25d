/*
 * Classifies movement kinds and lot codes with plain functions that keep no state. Text forms
 * first convert the code and answer false when it is not a number, then apply the numeric rule.
 * The hospital rules exist twice, as a C++ test and as an SQL condition, and each pair must change
 * together.
 */
#include "data/herd/TiposRebanho.h"

QChar TipoDoLiteral(const QString& tipo) {
    const QString t = tipo.trimmed();
    // The length test ensures there is a character between the quotes, so "'d'" gives D.
    if (t.size() >= 3 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\''))) return t.at(1).toUpper();
    return t.isEmpty() ? QChar() : t.at(0).toUpper();
}

bool TipoComSaida(QChar tipo) { return QStringLiteral("DFLMORSV").contains(tipo); }
bool TipoComEntrada(QChar tipo) { return QStringLiteral("CDFLPS").contains(tipo); }
bool TipoEmPar(QChar tipo) { return QStringLiteral("DFLS").contains(tipo); }
bool TipoMovimentoValido(QChar tipo) { return !tipo.isNull() && QStringLiteral("CDFLSPOVMRX").contains(tipo); }

// Gives a single digit only for phases 0 to 9; phase 6 gives '6'.
QChar SituacaoDaFase(int fase) { return QChar(QLatin1Char(char('0' + fase))); }

std::optional<qint64> CodigoLote(const QString& lote) {
    bool ok = false;
    const qint64 n = lote.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}

bool EhLoteComum(qint64 lote) { return lote > 0; }
bool EhLoteHospital(qint64 lote) { return lote > -1000 && lote < 0; }
bool EhLoteAvaliacao(qint64 lote) { return lote == LoteAvaliacao; }
bool EhLoteDesclassificados(qint64 lote) { return lote <= LoteDesclassificadosBase; }

bool EhLoteComum(const QString& lote) {
    const auto c = CodigoLote(lote);
    return c && EhLoteComum(*c);
}

bool EhLoteHospital(const QString& lote) {
    const auto c = CodigoLote(lote);
    return c && EhLoteHospital(*c);
}

qint64 LoteDesclassificadosDaGranja(qint64 empresa) { return LoteDesclassificadosBase - empresa; }
qint64 LoteHospitalDaGranja(qint64 empresa) { return 5 - 6 * empresa; }

qint64 LoteHospitalDaFase(qint64 empresa, int fase) {
    if (fase < Fase::Maternidade || fase > Fase::Terminacao) return LoteHospitalDaGranja(empresa);
    // Farm 2 gets -8 for phase 2 down to -12 for phase 6, next to its single hospital at -7, so
    // farms do not overlap.
    return 6 - 6 * empresa - fase;
}

QString CondicaoLoteHospital(const QString& coluna) {
    return QStringLiteral("(") + coluna + QStringLiteral(" > -1000 AND ") + coluna + QStringLiteral(" < 0)");
}

bool EhLoteHospitalUnicoDaGranja(qint64 lote, qint64 empresa) {
    // Farm 0 needs its own case because the formula would give 5, a positive code.
    if (empresa == 0) return EhLoteHospital(lote);
    return lote == LoteHospitalDaGranja(empresa);
}

bool EhLoteHospitalUnicoDaGranja(const QString& lote, qint64 empresa) {
    const auto c = CodigoLote(lote);
    return c && EhLoteHospitalUnicoDaGranja(*c, empresa);
}

// The column name goes into the text as given.
QString CondicaoLoteHospitalUnico(const QString& coluna, qint64 empresa) {
    if (empresa == 0) return CondicaoLoteHospital(coluna);
    return QStringLiteral("(") + coluna + QStringLiteral(" =") + QString::number(LoteHospitalDaGranja(empresa)) + QStringLiteral(")");
}

bool HospitalUnico(const QString& flHospital) {
    const QString h = flHospital.trimmed();
    // The comparison is case-sensitive, so a lower-case "v" counts as a single hospital.
    return h != QLatin1String("N") && h != QLatin1String("V");
}
