/*
 * Decides the kind of a weaning from the litter's counts and sets the sow-room lookup to match.
 * ConfiguraSalaMatriz asks DecideSalaMatriz what to do and then applies it to the control. Nothing
 * is remembered between calls, so the caller must pass in the previous kind.
 */
#include "events/sows/CadDesmameIAEController.h"

#include "core/herd/Fases.h"
#include "core/sql/LiteralSQL.h"
#include "core/app/GlobaisGranja.h"
#include "core/text/Traduz.h"
#include "ui/controls/TvdSearch.h"
#include "ui/herd/PresetsPesquisa.h"

// With 10 piglets available, weaning 6 leaves 4 and gives 'P', weaning 10 leaves none and gives
// 'N', and weaning 0 gives '0'.
QChar TmrCadDesmameIAEController::TipoDesmame(const TContagemDesmame& c) {
    if (c.desmamados >= 1 && c.Restantes() >= 1) return QLatin1Char('P');
    if (c.desmamados != 0) return QLatin1Char('N');
    return QLatin1Char('0');
}

TConfiguracaoSalaMatriz TmrCadDesmameIAEController::DecideSalaMatriz(QChar tipo, QChar modo, const QString& salaAtual,
                                                                     bool registroSemSala, QChar tipoAnterior) {
    TConfiguracaoSalaMatriz r;
    if (tipo == QLatin1Char('P')) {
        r.fase = 2;
        if (modo == QLatin1Char('I') && !salaAtual.trimmed().isEmpty()) {
            r.selecionaAtual = true;
            r.habilitada = false;
        } else if (modo == QLatin1Char('A') && !registroSemSala) {
            r.habilitada = false;
        }
        return r;
    }
    r.limpa = tipoAnterior == QLatin1Char('P');
    r.fase = 1;
    return r;
}

void TmrCadDesmameIAEController::FiltraSalas(TvdSearch* seSala, int fase) {
    TPresetPesquisa p;
    ConfiguraPesquisaSala(p, fase > 0 ? RetornaNomeFase(fase, false) : QString());
    p.vdFormName = QStringLiteral("fmrCadSalaIAE");
    AplicaPresetPesquisa(seSala, p);
    seSala->Config.vdPrimaryKeyName = QStringLiteral("cdSala");
    // Room codes of 0 and below are kept out of the list. The SQL is assigned after the preset so
    // that this query is the one used.
    QString onde = QStringLiteral("WHERE ") + FiltroEmpresa() + QStringLiteral(" AND cdSala > 0");
    if (fase > 0) onde += QStringLiteral(" AND cdFase = ") + NumeroSQL(fase, 0);
    seSala->Config.vdSQL = {QStringLiteral("SELECT cdSala, nuSala, nmSala, nuBaias FROM emrSala"), onde, QStringLiteral("ORDER BY cdSala")};
}

void TmrCadDesmameIAEController::ConfiguraSalaMatriz(TvdSearch* seSala, QChar tipo, QChar modo, const QString& salaAtual,
                                                     bool registroSemSala, QChar tipoAnterior) {
    // The lookup is enabled while it is being changed and gets its final lock last. The order
    // matters: an unfitting room is cleared first, and the rooms of the phase are loaded before
    // the current one is searched by code.
    seSala->setEnabled(true);
    const TConfiguracaoSalaMatriz c = DecideSalaMatriz(tipo, modo, salaAtual, registroSemSala, tipoAnterior);
    if (c.limpa) seSala->Clear();
    FiltraSalas(seSala, c.fase);
    if (c.selecionaAtual) seSala->PesquisaCodigo(salaAtual);
    seSala->setEnabled(c.habilitada);
}
