// Movements of growing pigs into, out of and between lots, rooms and phases, and the lot
// situation and history that follow each write.
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/mrCustomSQL.h"

#include <QDateTime>

namespace {

const QString kNULL = QStringLiteral("NULL");

// Absence travels through this file as the unquoted text NULL, so the helpers compare text. A
// literal must keep exactly this spelling to be recognised.
bool nulo(const QString& literal) { return literal == kNULL; }

QString empresaAtual() { return TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa()); }

bool segregadoDesmame() { return ContextoGranja.flSPS.trimmed() == QLatin1String("D"); }

// A one-letter code as a literal, or NULL.
QString letra(const TmrCustomSQL& s, const QString& texto) {
    const QString t = texto.trimmed();
    // Only the first letter is kept, so a longer text such as "Outro" is stored as 'O'.
    return t.isEmpty() ? kNULL : s.getFormatedString(t.left(1));
}

// A missing value becomes NULL while a given 0 stays 0, so "not informed" and "zero" remain
// distinct in the table.
QString numero(const std::optional<double>& v) { return v ? NumeroSQL(*v, 5) : kNULL; }

// The value of the movement: weight x price per kg when both are given.
QString valorMovimento(const TMovimentoAnimais& mov) {
    // A weight of 100 at 5.5 per kg gives 550, whatever Valor holds. With a price but no weight,
    // or a price of zero, Valor is used as it came.
    if (mov.PrecoKg > 0 && mov.Peso) return NumeroSQL(*mov.Peso * mov.PrecoKg, 3);
    return numero(mov.Valor);
}

// The columns an alteration of a movement rewrites; its insert writes them too, beside the
// key, kind, phase and registration columns.
TCamposSQL camposAlteraveis(const TmrCustomSQL& s, const TMovimentoAnimais& mov, const QString& qt, const QString& lote,
                            const QString& sala, const QString& sala2) {
    // A field left empty in mov is written as NULL, not skipped, so an alteration must pass the
    // whole movement and not just what changed. cdLote2, cdFase, cdRelacionado and flTipo are
    // absent here and keep their stored values on an update.
    return {{QStringLiteral("dtMovimentacao"), s.getFormatedDate(mov.dtMovimentacao)},
            {QStringLiteral("dtNascimento"), s.getFormatedDate(mov.dtNascimento)},
            {QStringLiteral("qtAnimais"), qt},
            {QStringLiteral("Peso"), numero(mov.Peso)},
            {QStringLiteral("Valor"), valorMovimento(mov)},
            {QStringLiteral("cdCausa"), TmrCustomSQL::CodigoOuNulo(mov.cdCausa)},
            {QStringLiteral("cdEntidade"), TmrCustomSQL::CodigoOuNulo(mov.cdEntidade)},
            {QStringLiteral("flTipoVenda"), letra(s, mov.flTipoVenda)},
            {QStringLiteral("cdLote"), lote},
            {QStringLiteral("cdNota"), TmrCustomSQL::CodigoOuNulo(mov.cdNota)},
            {QStringLiteral("cdGranja"), TmrCustomSQL::CodigoOuNulo(mov.cdGranja)},
            {QStringLiteral("cdSalaLote"), sala},
            {QStringLiteral("cdSalaLote2"), sala2},
            {QStringLiteral("cdCargaAnimal"), TmrCustomSQL::CodigoOuNulo(mov.cdCargaAnimal)}};
}

int faseNumero(const QString& fase) {
    // The text NULL does not parse and gives -1, which callers treat as "no phase". It also passes
    // tests such as <= 2, so a missing phase is turned away there too.
    bool ok = false;
    const int f = fase.toInt(&ok);
    return ok ? f : -1;
}

// The phase the animals enter: the next one for weanings and phase transfers, the same one
// otherwise. A phase transfer that names evaluation (8) or the declassified piglets (7) goes
// there whatever phase follows on the farm: a farm that ends at the nursery, or a
// segregated-weaning farm declassifying before its last phase, has another next phase.
QString faseDeEntrada(QChar tipo, const QString& fase, const QString& relacionado) {
    // Tested before the general rule, which would otherwise replace the named destination with the
    // farm's next phase. With fase 3 and relacionado 8 the result is 8, even if 4 follows 3.
    if (tipo == QLatin1Char(TipoMovimento::TransfFase) &&
        (relacionado == QString::number(Fase::Avaliacao) || relacionado == QString::number(Fase::Desclassificados)))
        return relacionado;
    if (tipo == QLatin1Char(TipoMovimento::Desmame) || tipo == QLatin1Char(TipoMovimento::TransfFase)) {
        const int f = faseNumero(fase);
        // Without a known phase there is no next one, so the entry phase is the literal NULL.
        // InsereMovimentoAnimais tells this apart from an empty string, which means the kind has
        // no entry row.
        return f < 0 ? kNULL : QString::number(RetornaProximaFase(f));
    }
    return fase;
}

}  // namespace

QString TmrCustomSQL::CodigoOuNulo(const QString& codigo) {
    return codigo.trimmed().isEmpty() ? kNULL : CodigoSQL(codigo);
}

// Makes sure the lot has a history row for the phase and writes nothing when there is one already,
// so calling it again is harmless. A missing or negative lot is ignored, and so are phases up to 2
// or an unknown phase.
void TmrCustomSQL::InsereHistoricoLote(TvdQuery& query, const QString& lote, const QString& fase) {
    const auto cdLote = CodigoLote(lote);
    if (!cdLote || *cdLote < 0) return;
    if (faseNumero(fase.trimmed()) <= 2) return;
    const QString empresa = empresaAtual(), l = QString::number(*cdLote), f = CodigoSQL(fase);
    const QStringList chaves{QStringLiteral("cdEmpresa"), QStringLiteral("cdLote"), QStringLiteral("cdFase")};
    // The company, lot and phase together identify a history row; finding one ends the work before
    // a new key is taken.
    if (Seek(query, QStringLiteral("emrHistoricoLote"), {}, {QStringLiteral("cdHistoricoLote")}, chaves, {empresa, l, f})) return;
    const qint64 chave = GetMaxField(query, QStringLiteral("emrHistoricoLote"), QStringLiteral("cdHistoricoLote")) + 1;
    SQLInsert(query, QStringLiteral("emrHistoricoLote"),
              {{QStringLiteral("cdHistoricoLote"), QString::number(chave)},
               {QStringLiteral("cdEmpresa"), empresa},
               {QStringLiteral("cdLote"), l},
               {QStringLiteral("cdFase"), f}});
}

// Clears the declassified mark that the situation update may just have written, so it has to run
// after it. As the main situation the mark closes the lot with 'F'; as the second situation it is
// removed and the main one stays. Lots numbered zero or below are left alone.
void TmrCustomSQL::FechaLotesDesclassificados(TvdQuery& query) {
    const QString empresa = empresaAtual();
    const QString sete = getFormatedString(QString(QLatin1Char(SituacaoLote::Desclassificado)));
    ExecutaTexto(query, {QStringLiteral("UPDATE emrLote SET flSituacao = ") + getFormatedString(QStringLiteral("F")),
                         QStringLiteral("WHERE cdEmpresa = ") + empresa, QStringLiteral("AND flSituacao = ") + sete,
                         QStringLiteral("AND cdLote > 0")});
    ExecutaTexto(query, {QStringLiteral("UPDATE emrLote SET flSituacao2 = NULL"), QStringLiteral("WHERE cdEmpresa = ") + empresa,
                         QStringLiteral("AND flSituacao2 = ") + sete, QStringLiteral("AND cdLote > 0")});
}

// Derives the lot's one or two open phases from the movement just inserted. saldoAntes must be the
// balance of the lot in the phase before the insert, because comparing it with qtAnimais tells
// whether the phase was emptied. The lot and phase arguments are literals, possibly NULL.
void TmrCustomSQL::AtualizaSituacaoLote(TvdQuery& query, QChar tipo, const QString& lote2, int qtAnimais, qint64 saldoAntes,
                                        const std::optional<QString>& obs, const QString& faseEntrada, const QString& fase,
                                        const QString& lote) {
    // Keeps a missing phase as a bare NULL; quoting it would store the word as text.
    auto situacao = [this](const QString& codigo) { return nulo(codigo) ? kNULL : getFormatedString(codigo); };
    // the lot a transfer went to is in the phase now, whatever lot the piglets came from
    auto destino = [&] {
        // Acts on lot transfers alone, and on a destination that is an ordinary lot.
        if (tipo != QLatin1Char(TipoMovimento::TransfLote) || !EhLoteComum(lote2)) return;
        const QString l2 = CodigoSQL(lote2);
        Seek(query, QStringLiteral("emrLote"), {}, {QStringLiteral("flSituacao2")}, {QStringLiteral("cdLote")}, {l2});
        // A destination already split between two phases keeps both situations; only one with an
        // empty flSituacao2 takes the phase of the transfer.
        if (!query.IsEmpty() && query.FieldByName(QStringLiteral("flSituacao2")).IsNull())
            SQLUpdate(query, QStringLiteral("emrLote"), {{QStringLiteral("flSituacao"), situacao(fase)}}, {{QStringLiteral("cdLote"), l2}});
    };
    const auto cdLote = CodigoLote(lote);
    // hospital, evaluation and declassified lots keep their situation
    if (!cdLote || !EhLoteComum(*cdLote)) {
        // The destination may still be an ordinary lot when the source is not, so it is updated
        // before leaving.
        destino();
        return;
    }
    const QString l = QString::number(*cdLote);
    TCamposSQL campos;
    auto poe = [&](const char* campo, const QString& valor) { campos.append({QLatin1String(campo), valor}); };
    auto poeObs = [&] {
        // An Obs that was not given leaves the stored text alone, while one given as empty text is
        // still written.
        if (obs) poe("Obs", getFormatedString(*obs));
    };
    const QString oito = QString::number(Fase::Avaliacao);

    switch (tipo.toLatin1()) {
    case TipoMovimento::Compra: {
        Seek(query, QStringLiteral("emrLote"), {}, {QStringLiteral("flSituacao")}, {QStringLiteral("cdLote")}, {l});
        // Only a lot still marked 'A' takes the phase of the purchase; buying more animals for a
        // lot already under way does not move its situation.
        if (!query.IsEmpty() && query.FieldByName(QStringLiteral("flSituacao")).AsString().trimmed() == QLatin1String("A"))
            poe("flSituacao", situacao(fase));
        poeObs();
        break;
    }
    case TipoMovimento::Desmame:
        poe("flSituacao", situacao(faseEntrada));
        poeObs();
        break;
    case TipoMovimento::TransfFase:
        // Of 100 animals in phase 3, moving 40 to phase 4 gives '3' and '4'; moving all 100 gives
        // '4' and NULL. Evaluation is not recorded as a phase of the lot: a partial move leaves
        // '3' and NULL, and a full one closes the lot with 'F'.
        if (saldoAntes != qtAnimais) {  // part of the lot stays behind
            poe("flSituacao", situacao(fase));
            poe("flSituacao2", faseEntrada == oito ? kNULL : situacao(faseEntrada));
        } else {
            poe("flSituacao", faseEntrada == oito ? getFormatedString(QStringLiteral("F")) : situacao(faseEntrada));
            poe("flSituacao2", kNULL);
        }
        poeObs();
        break;
    case TipoMovimento::TransfLote:
    case TipoMovimento::ReposicaoMatriz:
    case TipoMovimento::Morte:
    case TipoMovimento::ReposicaoReprodutor:
    case TipoMovimento::Venda:
        // A partial exit changes nothing on the lot, not even Obs. When 30 leave and 30 were
        // there, the phase is empty and the situation must be decided again.
        if (qtAnimais == saldoAntes) {  // the lot's animals in the phase are gone
            Seek(query, QStringLiteral("emrLote"), {}, {QStringLiteral("flSituacao"), QStringLiteral("flSituacao2")},
                 {QStringLiteral("cdLote")}, {l});
            QString nova = QStringLiteral("F");
            if (!query.IsEmpty() && !query.FieldByName(QStringLiteral("flSituacao2")).IsNull()) {
                const QString s1 = query.FieldByName(QStringLiteral("flSituacao")).AsString().trimmed();
                const QString s2 = query.FieldByName(QStringLiteral("flSituacao2")).AsString().trimmed();
                // With situations '3' and '4', emptying phase 4 keeps '3', and emptying phase 3
                // finds flSituacao equal to fase and takes '4'. The second column is then cleared,
                // since one phase is left.
                nova = s1 != fase ? s1 : s2;  // a split lot keeps its other phase
            }
            poe("flSituacao", getFormatedString(nova));
            poe("flSituacao2", kNULL);
            poeObs();
        }
        break;
    default: return;
    }
    // A purchase into a running lot or a partial exit may leave nothing to set, and an update
    // without columns would not be valid SQL.
    if (!campos.isEmpty()) SQLUpdate(query, QStringLiteral("emrLote"), campos, {{QStringLiteral("cdLote"), l}});
    destino();
}

// Writes a movement as one row or as an exit and entry pair, then brings the lot's situation and
// history into line. For a weaning it returns the key of the exit row, otherwise the key of the
// last row written, which for other pairs is the entry row. An invalid kind throws before anything
// is written.
qint64 TmrCustomSQL::InsereMovimentoAnimais(TvdQuery& query, const TMovimentoAnimais& mov) {
    const QChar tipo = TipoDoLiteral(mov.flTipo);
    if (!TipoMovimentoValido(tipo)) throw EvdErro(QStringLiteral("Tipo de movimento inválido: \"%1\".").arg(mov.flTipo));
    const QString empresa = empresaAtual();
    const QString lote = CodigoOuNulo(mov.cdLote), fase = CodigoOuNulo(mov.cdFase);
    const QString relacionado = CodigoOuNulo(mov.cdRelacionado), granja = CodigoOuNulo(mov.cdGranja);
    const QString sala = CodigoOuNulo(mov.cdSalaLote), sala2 = CodigoOuNulo(mov.cdSalaLote2);
    const QString registro = getFormatedDateTime(QDateTime::currentDateTime());
    // An empty string means that the kind brings no animals in, and NULL that the phase entered is
    // unknown. Later steps test for both.
    const QString faseEntrada = TipoComEntrada(tipo) ? faseDeEntrada(tipo, fase, relacionado) : QString();
    // declassified piglets always join the farm's own declassified lot, on both rows
    const QString lote2 = faseEntrada == QString::number(Fase::Desclassificados) && tipo == QLatin1Char(TipoMovimento::TransfFase)
                              ? QString::number(LoteDesclassificadosDaGranja(empresa.toLongLong()))
                              : CodigoOuNulo(mov.cdLote2);
    const QString tipoVenda = letra(*this, mov.flTipoVenda);
    const QString literalTipo = getFormatedString(QString(tipo));

    // the situation rules compare with the balance before the movement
    const qint64 saldoAntes = nulo(fase) ? 0 : RetornaSaldoLoteSala(query, fase, nulo(lote) ? QString() : lote);

    // Builds the columns common to both rows of a pair; the parameters are the ones that differ
    // between them. The key stays first because the entry row inserts its link to the exit row
    // right after it.
    auto valores = [&](qint64 chave, const QString& rel, const QString& l1, const QString& l2, const QString& f, const QString& qt,
                       const QString& s1, const QString& s2) {
        TCamposSQL c{{QStringLiteral("cdMovAnimais"), QString::number(chave)},
                     {QStringLiteral("cdRelacionado"), rel},
                     {QStringLiteral("cdLote2"), l2},
                     {QStringLiteral("cdFase"), f},
                     {QStringLiteral("flTipo"), literalTipo},
                     {QStringLiteral("dtRegistro"), registro},
                     {QStringLiteral("cdEmpresa"), empresa},
                     // the exit sums add it to qtAnimais: NULL would void them
                     {QStringLiteral("qtAnimaisPosAbate"), QStringLiteral("0")}};
        return c + camposAlteraveis(*this, mov, qt, l1, s1, s2);
    };

    qint64 chaveSaida = 0, chave = 0;
    if (tipo == QLatin1Char(TipoMovimento::Ajuste)) {
        // a stock adjustment is one signed row
        chave = GetMaxField(query, QStringLiteral("emrMovAnimais"), QStringLiteral("cdMovAnimais")) + 1;
        // The quantity keeps the sign it came with. This branch returns early, so an adjustment
        // refreshes at most the history dates and never touches the lot's situation.
        SQLInsert(query, QStringLiteral("emrMovAnimais"),
                  valores(chave, relacionado, lote, lote2, fase, QString::number(mov.qtAnimais), sala, sala2));
        if (!segregadoDesmame() && !nulo(fase)) AtualizaDatasHistoricoLote(query, lote, fase);
        return chave;
    }

    if (TipoComSaida(tipo)) {
        QString faseSaida = fase;
        // The phase 0 goes into the exit row alone; the balance above and the situation update
        // below still use the movement's own phase.
        if ((tipo == QLatin1Char(TipoMovimento::ReposicaoMatriz) || tipo == QLatin1Char(TipoMovimento::ReposicaoReprodutor)) &&
            vdAplicacao.GetSistema() == QLatin1String("10") && segregadoDesmame())
            faseSaida = QStringLiteral("0");
        chaveSaida = chave = GetMaxField(query, QStringLiteral("emrMovAnimais"), QStringLiteral("cdMovAnimais")) + 1;
        // The minus sign is joined on as text, so qtAnimais must arrive as a positive count: 12 is
        // stored as -12.
        SQLInsert(query, QStringLiteral("emrMovAnimais"),
                  valores(chave, relacionado, lote, lote2, faseSaida, QStringLiteral("-") + QString::number(mov.qtAnimais), sala, sala2));
    }

    if (TipoComEntrada(tipo)) {
        const bool faseOuDesmame = tipo == QLatin1Char(TipoMovimento::Desmame) || tipo == QLatin1Char(TipoMovimento::TransfFase);
        // For weanings and phase transfers the entry row keeps in cdRelacionado the phase the
        // animals left, while the exit row keeps the value given by the caller.
        const QString rel = faseOuDesmame ? fase : relacionado;
        QString l1 = lote, l2 = lote2;
        // Each row is booked to its own lot, with the other lot in cdLote2. A transfer from lot 12
        // to lot 15 gives an exit row with 12 and 15 and an entry row with 15 and 12. Declassified
        // piglets follow the same pattern towards the farm's declassified lot.
        if (tipo == QLatin1Char(TipoMovimento::TransfLote) || faseEntrada == QLatin1String("7")) std::swap(l1, l2);
        if (tipo == QLatin1Char(TipoMovimento::TransfFase) && faseEntrada == QLatin1String("8")) {
            l1 = kNULL;  // evaluation holds the animals outside any lot
            l2 = lote;
        }
        // The history row has to exist before the date updates at the end. Births are left out,
        // and so is evaluation, whose entry row has no lot.
        if (tipo != QLatin1Char(TipoMovimento::Nascidos) && !nulo(l1)) InsereHistoricoLote(query, l1, faseEntrada);
        QString s1 = sala, s2 = sala2;
        // The entry row carries the destination room first. Weanings keep the given order on both
        // rows, and AtualizaMovimentoAnimais relies on the same rule.
        if (tipo == QLatin1Char(TipoMovimento::TransfFase) || tipo == QLatin1Char(TipoMovimento::TransfLote) ||
            tipo == QLatin1Char(TipoMovimento::TransfSala))
            std::swap(s1, s2);
        // The key is taken only after the exit row is stored, so the two cannot coincide: if the
        // exit row got 501, the maximum is now 501 and this row gets 502.
        chave = GetMaxField(query, QStringLiteral("emrMovAnimais"), QStringLiteral("cdMovAnimais")) + 1;
        TCamposSQL v = valores(chave, rel, l1, l2, faseEntrada, QString::number(mov.qtAnimais), s1, s2);
        // This link is how AtualizaMovimentoAnimais finds the entry row from the exit row's key.
        // An entry without an exit gets NULL.
        v.insert(1, {QStringLiteral("cdMovAnimais2"), TipoEmPar(tipo) ? QString::number(chaveSaida) : kNULL});
        SQLInsert(query, QStringLiteral("emrMovAnimais"), v);
    }
    const qint64 chaveRetorno = tipo == QLatin1Char(TipoMovimento::Desmame) ? chaveSaida : chave;

    // dead animals sold for their carcasses: nothing else changes
    if (tipo == QLatin1Char(TipoMovimento::Venda) && tipoVenda == getFormatedString(QStringLiteral("O"))) return chaveRetorno;

    // An empty entry phase is passed as NULL, since the situation update recognises absence by
    // that literal alone and would quote an empty string.
    AtualizaSituacaoLote(query, tipo, lote2, mov.qtAnimais, saldoAntes, mov.Obs, faseEntrada.isEmpty() ? kNULL : faseEntrada, fase, lote);

    // Segregated-weaning farms keep no dates here. Otherwise the lot is refreshed for the phase
    // left and for the one entered, and the other lot only when cdGranja is empty, because with
    // cdGranja set the movement names another farm.
    if (tipo != QLatin1Char(TipoMovimento::Nascidos) && !segregadoDesmame() && !nulo(fase)) {
        AtualizaDatasHistoricoLote(query, lote, fase);
        if (!faseEntrada.isEmpty() && !nulo(faseEntrada)) AtualizaDatasHistoricoLote(query, lote, faseEntrada);
        if (EhLoteComum(lote2) && nulo(granja)) AtualizaDatasHistoricoLote(query, lote2, fase);
    }
    FechaLotesDesclassificados(query);
    return chaveRetorno;
}

// Rewrites a stored movement and recomputes the lot from its balances, rather than from the
// difference to the old values. The key must be that of the exit row, or of the single row,
// because the entry row is found through cdMovAnimais2. An empty or NULL key is ignored without an
// error, but an invalid kind throws.
void TmrCustomSQL::AtualizaMovimentoAnimais(TvdQuery& query, const QString& chave, const TMovimentoAnimais& mov) {
    if (chave.trimmed().isEmpty() || chave.trimmed().compare(kNULL, Qt::CaseInsensitive) == 0) return;
    const QString k = CodigoSQL(chave);
    const QChar tipo = TipoDoLiteral(mov.flTipo);
    if (!TipoMovimentoValido(tipo)) throw EvdErro(QStringLiteral("Tipo de movimento inválido: \"%1\".").arg(mov.flTipo));
    const QString lote = CodigoOuNulo(mov.cdLote), fase = CodigoOuNulo(mov.cdFase);
    const QString relacionado = CodigoOuNulo(mov.cdRelacionado), granja = CodigoOuNulo(mov.cdGranja);
    const QString oito = QString::number(Fase::Avaliacao);
    // A movement without a lot is altered only in evaluation, where the animals are held outside
    // any lot.
    if (nulo(lote) && fase != oito) return;
    QString lote2 = CodigoOuNulo(mov.cdLote2);
    if (tipo == QLatin1Char(TipoMovimento::TransfLote)) {
        // the transfer stays with the lot it went to
        Seek(query, QStringLiteral("emrMovAnimais"), {}, {QStringLiteral("cdLote2")}, {QStringLiteral("cdMovAnimais")}, {k});
        // The lot stored with the transfer wins over the one in mov, so an alteration cannot
        // redirect the animals. The value from mov counts only when the row is missing or has no
        // second lot.
        if (!query.IsEmpty() && !query.FieldByName(QStringLiteral("cdLote2")).IsNull())
            lote2 = QString::number(query.FieldByName(QStringLiteral("cdLote2")).AsInteger());
    }
    const int nf = faseNumero(fase);

    // 1. the phase the animals entered
    QString entrada = QStringLiteral("0");
    if (relacionado == oito)
        entrada = oito;
    else if (tipo == QLatin1Char(TipoMovimento::TransfFase) && relacionado == QString::number(Fase::Desclassificados))
        entrada = relacionado;
    else if (fase != oito && nf >= 0)
        entrada = QString::number(RetornaProximaFase(nf));

    // 2. the exit row (the only row of a one-row kind)
    const QString tipoVenda = letra(*this, mov.flTipoVenda);
    auto valores = [&](const QString& qt, const QString& l, const QString& s1, const QString& s2) {
        return camposAlteraveis(*this, mov, qt, l, s1, s2);
    };
    const QString sala = CodigoOuNulo(mov.cdSalaLote), sala2 = CodigoOuNulo(mov.cdSalaLote2);
    // Kinds with an exit store the count as negative, just as on insert: 12 becomes -12. A kind
    // without an exit keeps the number as given.
    const QString qt = TipoComSaida(tipo) ? QStringLiteral("-") + QString::number(mov.qtAnimais) : QString::number(mov.qtAnimais);
    SQLUpdate(query, QStringLiteral("emrMovAnimais"), valores(qt, lote, sala, sala2), {{QStringLiteral("cdMovAnimais"), k}});

    // 3. dead animals sold for their carcasses: nothing else changes
    if (tipo == QLatin1Char(TipoMovimento::Venda) && tipoVenda == getFormatedString(QStringLiteral("O"))) return;

    // 4. the entry row of a pair
    QString loteEntrada = lote2;
    if (tipo == QLatin1Char(TipoMovimento::TransfFase) && entrada == QLatin1String("7"))
        loteEntrada = QString::number(LoteDesclassificadosDaGranja(empresaAtual().toLongLong()));
    else if (tipo == QLatin1Char(TipoMovimento::Desmame) || (tipo == QLatin1Char(TipoMovimento::TransfFase) && relacionado != oito) ||
             (tipo == QLatin1Char(TipoMovimento::TransfSala) && nulo(lote2)))
        loteEntrada = lote;  // a room transfer keeps its lot on both rows
    // A sale is kept out explicitly, so no second row is rewritten for it.
    if (tipo != QLatin1Char(TipoMovimento::Venda) && TipoEmPar(tipo)) {
        QString s1 = sala, s2 = sala2;
        if (tipo != QLatin1Char(TipoMovimento::Desmame)) std::swap(s1, s2);
        SQLUpdate(query, QStringLiteral("emrMovAnimais"), valores(QString::number(mov.qtAnimais), loteEntrada, s1, s2),
                  {{QStringLiteral("cdMovAnimais2"), k}});
    }

    // 5. the lot's situation from its balances after the change
    const auto cdLote = CodigoLote(lote);
    const bool loteComum = cdLote && EhLoteComum(*cdLote);
    if (fase != oito && !nulo(fase) && loteComum && tipo != QLatin1Char(TipoMovimento::TransfSala)) {
        Seek(query, QStringLiteral("emrLote"), {}, {QStringLiteral("flSituacao"), QStringLiteral("flSituacao2")},
             {QStringLiteral("cdLote")}, {lote});
        // Turns a stored situation into a literal, so that a branch that decides nothing writes
        // the same value back.
        auto literalCampo = [&](const char* campo) {
            if (query.IsEmpty() || query.FieldByName(QLatin1String(campo)).IsNull()) return kNULL;
            return getFormatedString(query.FieldByName(QLatin1String(campo)).AsString().trimmed());
        };
        // Both situations are copied now because saldo below works through the same query, after
        // which these fields can no longer be relied on.
        QString x = literalCampo("flSituacao"), y = literalCampo("flSituacao2");
        const QString situacaoAtual = query.IsEmpty() ? QString() : query.FieldByName(QStringLiteral("flSituacao")).AsString().trimmed();
        // The movement rows were already rewritten above, so these balances include the change. An
        // empty phase sets no phase filter, which is how the lot is tested as a whole.
        auto saldo = [&](const QString& f) { return RetornaSaldoLoteSala(query, f, lote); };
        auto lit = [this](const QString& c) { return getFormatedString(c); };
        switch (tipo.toLatin1()) {
        case TipoMovimento::Compra:
        case TipoMovimento::Desmame:
            // Only a weaning into a lot still marked 'A' sets the situation, to the first lot
            // phase. Other weanings and purchases keep what is stored.
            if (tipo == QLatin1Char(TipoMovimento::Desmame) && situacaoAtual == QLatin1String("A"))
                x = lit(QString::number(RetornaFaseInicialLote()));
            break;
        case TipoMovimento::TransfFase:
            // If 60 animals remain in phase 3 after an alteration, the lot gets '3' plus the phase
            // entered. If phase 3 is empty but the entry phase holds animals, that phase becomes
            // the only situation. If animals remain in neither, the stored values stay, and a lot
            // with no balance at all is closed.
            if (saldo(fase) > 0) {
                x = lit(fase);
                y = entrada == QLatin1String("0") ? kNULL : lit(entrada);
            } else if (saldo(QString()) > 0) {
                if (saldo(entrada) > 0) {
                    x = lit(entrada);
                    y = kNULL;
                }
            } else {
                x = lit(QStringLiteral("F"));
                y = kNULL;
            }
            break;
        case TipoMovimento::TransfLote:
        case TipoMovimento::ReposicaoMatriz:
        case TipoMovimento::Morte:
        case TipoMovimento::ReposicaoReprodutor:
        case TipoMovimento::Venda: {
            // Chooses the balance that decides whether the lot is finished: the phase itself for
            // sow replacements, phase 0 when the movement was in phase 0 or 2, and no particular
            // phase otherwise.
            QString t;
            if (tipo == QLatin1Char(TipoMovimento::ReposicaoMatriz))
                t = fase;
            else if (nf == 0 || nf == 2)
                t = QStringLiteral("0");
            // A next phase of 0 means that there is none, so it is checked before its balance is
            // asked for.
            const int ant = RetornaFaseAnterior(nf), prox = RetornaProximaFase(nf);
            const QString a = QString::number(ant), p = QString::number(prox);
            if (saldo(t) <= 0) {
                x = lit(QStringLiteral("F"));
                y = kNULL;
            } else if (saldo(fase) > 0) {
                // The phase still holds animals. If the previous phase holds some too, the earlier
                // one comes first: with 20 left in 3 and 50 in 4, a movement in 4 gives '3' and
                // '4'. Otherwise the phase itself leads, with phase 0 recorded as '2', and the
                // next phase comes second if it has animals.
                if (saldo(a) <= 0) {
                    x = lit(nf == 0 ? QStringLiteral("2") : fase);
                    y = prox != 0 && saldo(p) > 0 ? lit(p) : kNULL;
                } else {
                    x = lit(a);
                    y = lit(fase);
                }
            } else {
                // The phase is empty but the lot is not, so the situation moves to the next phase
                // if animals are there, otherwise to the previous one. If neither has any,
                // flSituacao keeps its stored value, and the second situation is cleared in each
                // case.
                if (prox != 0 && saldo(p) > 0)
                    x = lit(p);
                else if (saldo(a) > 0)
                    x = lit(a);
                y = kNULL;
            }
            break;
        }
        default: break;
        }
        TCamposSQL c{{QStringLiteral("flSituacao"), x}, {QStringLiteral("flSituacao2"), y}};
        if (mov.Obs) c.append({QStringLiteral("Obs"), getFormatedString(*mov.Obs)});
        SQLUpdate(query, QStringLiteral("emrLote"), c, {{QStringLiteral("cdLote"), lote}});
        ExcluiHistoricoLoteSemMovimento(query, lote, fase);
        AtualizaDatasHistoricoLote(query, lote, fase);
        // The value "0" marks that no phase was entered, so it must not reach the date update as a
        // real phase.
        if (entrada != QLatin1String("0")) AtualizaDatasHistoricoLote(query, lote, entrada);
    }
    // 7. the lot the animals went to
    if (EhLoteComum(loteEntrada) && nulo(granja) && tipo != QLatin1Char(TipoMovimento::TransfSala) && !nulo(fase))
        AtualizaDatasHistoricoLote(query, loteEntrada, fase);
    // Comes after the situation is written, because the steps above may have put the declassified
    // mark on the lot.
    FechaLotesDesclassificados(query);
}

// Only builds the text of the listing; the caller runs it. Each requested kind becomes one SELECT,
// and these are joined by UNION ALL inside an outer query that sorts them. An invalid kind or sale
// kind throws, as does an empty list of kinds, and by then sql has already been cleared.
void TmrCustomSQL::RetornaMovimentosLote(QStringList& sql, const QDate& de, const QDate& ate, const QString& tipos,
                                         const QString& fase, const QString& lote, const QString& lote2, const QString& matriz,
                                         const QString& nota, const QString& entidade, const QString& tiposVenda, int ordem) {
    sql.clear();
    // sale kinds: letters only, each quoted again here
    QStringList vendas;
    for (const QString& v : tiposVenda.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QChar c = TipoDoLiteral(v);
        if (!c.isLetter()) throw EvdErro(QStringLiteral("Tipo de venda inválido: \"%1\".").arg(v));
        vendas << getFormatedString(QString(c));
    }
    // When carcass sales are the only sale kind asked for, the sale member counts animals from
    // qtAnimaisPosAbate instead of qtAnimais.
    const bool soAproveitamento = vendas.size() == 1 && vendas.first() == getFormatedString(QStringLiteral("O"));
    const QString f = fase.trimmed().isEmpty() ? QString() : CodigoSQL(fase);
    // -1 means no phase filter; the phase name columns are then NULL.
    const int nf = f.isEmpty() ? -1 : f.toInt();
    const bool multiplicadora = vdAplicacao.GetSistema() == QLatin1String("12");

    QStringList membros;
    // UNION ALL removes no duplicates, so a kind named twice in tipos would list its movements
    // twice.
    for (const QString& item : tipos.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QChar t = TipoDoLiteral(item);
        if (!TipoMovimentoValido(t)) throw EvdErro(QStringLiteral("Tipo de movimento inválido: \"%1\".").arg(item));
        const char k = t.toLatin1();
        const bool aproveitamento = k == TipoMovimento::Venda && soAproveitamento;
        const bool morteMaternidade = k == TipoMovimento::Morte && nf == 2;
        QStringList m{QStringLiteral("SELECT MV.*, N.nuNota,"),
                      GetSQLFormatFloat(QStringLiteral("MV.Peso"), QStringLiteral("#,0.00")) + QStringLiteral(" AS PesoF,"),
                      GetSQLFormatFloat(QStringLiteral("MV.Valor"), QStringLiteral("#,0.00")) + QStringLiteral(" AS ValorF,"),
                      NomeLoteCortado(QStringLiteral("LO")) + QStringLiteral(" AS nmLoteAUX,"), QStringLiteral("LO.Obs, ")};
        if (aproveitamento)
            m << QStringLiteral("ABS(MV.qtAnimaisPosAbate) AS QuantAnimais,")
              << QStringLiteral("MV.Peso/ABS(IIF(MV.qtAnimaisPosAbate<>0,MV.qtAnimaisPosAbate,1)) AS PesoLeitao,");
        else
            m << QStringLiteral("ABS(MV.qtAnimais) AS QuantAnimais,")
              << QStringLiteral("MV.Peso/ABS(IIF(MV.qtAnimais<>0,MV.qtAnimais,1)) AS PesoLeitao,");
        if (nf < 0) {
            m << QStringLiteral("NULL AS nmFaseO, NULL AS nmFaseD,");
        } else {
            QString destino;
            // From the farm's last lot phase the destination is shown as declassification, even
            // for a phase transfer. This is tested first because no ordinary phase follows it.
            if (nf == ContextoGranja.UltimaFaseLote())
                destino = TextoTraduzido(QStringLiteral("Desclassificação"));
            else if (k == TipoMovimento::TransfFase)
                destino = QStringLiteral("FD.nmFase");
            else
                destino = ComoTexto(getFormatedString(RetornaNomeFase(RetornaProximaFase(nf), true, TFaseForaDaTabela::Creche)));
            m << ComoTexto(getFormatedString(RetornaNomeFase(nf, true, TFaseForaDaTabela::Creche))) + QStringLiteral(" AS nmFaseO, ") + ComoTexto(destino) +
                     QStringLiteral(" AS nmFaseD,");
        }
        // the columns every member gives, NULL where the kind has nothing
        QString nmCausa = QStringLiteral("NULL"), nmLote2 = QStringLiteral("NULL"), tpAnimal = QStringLiteral("NULL"),
                cdAnimal = QStringLiteral("NULL"), id1 = QStringLiteral("NULL"), id2 = QStringLiteral("NULL"),
                animal = QStringLiteral("NULL"), vlCompra = QStringLiteral("NULL"), cdRaca = QStringLiteral("NULL"),
                nmRaca = QStringLiteral("NULL"), entidadeAux = QStringLiteral("NULL"), motivo = QStringLiteral("NULL"),
                valor2 = QStringLiteral("NULL");
        QStringList extras;
        QString fonte = QStringLiteral("((emrMovAnimais AS MV LEFT JOIN emrLote AS LO ON MV.cdLote = LO.cdLote) LEFT JOIN evdNota AS N ON MV.cdNota = N.cdNota)");
        // Each join wraps the source so far in another pair of parentheses, so the text stays
        // balanced however many joins a kind adds. A join may refer only to aliases that were
        // added before it.
        auto junta = [&](const QString& juncao) { fonte = QStringLiteral("(") + fonte + QStringLiteral(" LEFT JOIN ") + juncao + QStringLiteral(")"); };
        bool temMatriz = false;
        // the sow or boar a replacement created: the same columns from its own table
        auto animalReposicao = [&](const QString& a, const QString& tabela, const QString& chave, const QString& sexo) {
            tpAnimal = sexo;
            cdAnimal = a + QStringLiteral(".") + chave;
            id1 = animal = a + QStringLiteral(".Id1");
            id2 = a + QStringLiteral(".Id2");
            vlCompra = a + QStringLiteral(".vlCompra");
            cdRaca = a + QStringLiteral(".cdRaca");
            nmRaca = QStringLiteral("RA.nmRaca");
            // The animal is found through the movement key stored in its own table. This join
            // comes before the breed join, whose condition uses its alias.
            junta(tabela + QStringLiteral(" AS ") + a + QStringLiteral(" ON MV.cdMovAnimais = ") + a + QStringLiteral(".cdMovAnimais"));
            junta(QStringLiteral("emrRaca AS RA ON ") + a + QStringLiteral(".cdRaca = RA.cdRaca"));
        };
        switch (k) {
        case TipoMovimento::Compra:
        case TipoMovimento::Venda:
            // The second lot is shown only when cdGranja names the other farm. In that case the
            // entity column shows the farm and the lot name, and a missing lot name becomes empty
            // text so that it does not turn the whole result into NULL.
            nmLote2 = QStringLiteral("IIF(MV.cdGranja IS NOT NULL, MV.cdLote2, NULL)");
            entidadeAux = QStringLiteral("IIF(MV.cdGranja IS NOT NULL, Emp.nmEmpresa || ' - ' || COALESCE(L2.nmLote, ''), E.nmEntidade)");
            valor2 = QStringLiteral("MV.Valor");
            junta(QStringLiteral("evdEntidade AS E ON MV.cdEntidade = E.cdEntidade"));
            junta(QStringLiteral("emrEmpresa AS Emp ON MV.cdGranja = Emp.cdEmpresa"));
            junta(QStringLiteral("emrLote AS L2 ON MV.cdLote2 = L2.cdLote"));
            if (k == TipoMovimento::Venda) {
                junta(QStringLiteral("emrCargaAnimal AS CA ON MV.cdCargaAnimal = CA.cdCargaAnimal"));
                extras << (multiplicadora ? QStringLiteral("COALESCE(MV.GTASelecaoMult, CA.GTA) AS GTA,") : QStringLiteral("CA.GTA,"));
            }
            break;
        // The alias FD supplies the destination phase name chosen above, read from the phase
        // stored in cdRelacionado.
        case TipoMovimento::TransfFase: junta(QStringLiteral("emrFase AS FD ON MV.cdRelacionado = FD.cdFase")); break;
        case TipoMovimento::TransfLote:
            nmLote2 = NomeLoteCortado(QStringLiteral("LO2"));
            junta(QStringLiteral("emrLote AS LO2 ON MV.cdLote2 = LO2.cdLote"));
            break;
        case TipoMovimento::ReposicaoMatriz:
            animalReposicao(QStringLiteral("M"), QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz"), QStringLiteral("'F'"));
            motivo = QStringLiteral("M.flMotivoEntrada");
            // Tells the filters below that alias M is joined; without it a sow filter would refer
            // to a table the member does not have.
            temMatriz = true;
            break;
        case TipoMovimento::ReposicaoReprodutor:
            animalReposicao(QStringLiteral("R"), QStringLiteral("emrReprodutor"), QStringLiteral("cdReprodutor"), QStringLiteral("'M'"));
            // Insemination is tested first, so a boar marked for both insemination and natural
            // mating shows 'I', and one marked for neither shows 'R'.
            motivo = QStringLiteral("IIF(R.flUtilizadoEmInseminacao = 'S', 'I', IIF(R.flUtilizadoEmMontaNatural = 'S', 'M', 'R'))");
            break;
        case TipoMovimento::Morte:
            nmCausa = QStringLiteral("CA.nmCausa");
            junta(QStringLiteral("emrCausa AS CA ON MV.cdCausa = CA.cdCausa"));
            // For deaths in phase 2, cdRelacionado points to the farrowing, and the sow is reached
            // through it. This is why the sow filter works for these deaths and is ignored for
            // others.
            if (morteMaternidade) {
                cdAnimal = QStringLiteral("M.cdMatriz");
                id1 = animal = QStringLiteral("M.Id1");
                id2 = QStringLiteral("M.Id2");
                entidadeAux = QStringLiteral("F.nmFuncionario");
                junta(QStringLiteral("emrParto AS P ON MV.cdRelacionado = P.cdParto"));
                junta(QStringLiteral("emrMatriz AS M ON P.cdMatriz = M.cdMatriz"));
                junta(QStringLiteral("emrFuncionario AS F ON MV.cdFuncionario = F.cdFuncionario"));
                extras << QStringLiteral("Left(IIF(Hora IS NOT NULL, ") + GetSQLFormatDate(QStringLiteral("MV.Hora"), QStringLiteral("hh:nn")) +
                              QStringLiteral(",''),5) AS HoraMorte,");
                temMatriz = true;
            }
            break;
        case TipoMovimento::TransfSala:
            extras << QStringLiteral("Null As Aproveitavel,") << QStringLiteral("SO.nmSala AS nmSalaOrigem, SD.nmSala AS nmSalaDestino,");
            junta(QStringLiteral("emrSala AS SO ON MV.cdSalaLote = SO.cdSala"));
            junta(QStringLiteral("emrSala AS SD ON MV.cdSalaLote2 = SD.cdSala"));
            junta(QStringLiteral("emrFase AS FD ON MV.cdFase = FD.cdFase"));
            break;
        default: break;
        }
        m << extras;
        m << nmCausa + QStringLiteral(" AS nmCausa, ") + nmLote2 + QStringLiteral(" AS nmLote2, ") + tpAnimal + QStringLiteral(" AS tpAnimal, ") +
                 cdAnimal + QStringLiteral(" AS cdAnimal, ") + id1 + QStringLiteral(" AS Id1, ") + id2 + QStringLiteral(" AS Id2, ") + animal +
                 QStringLiteral(" AS Animal, ") + vlCompra + QStringLiteral(" AS vlCompra, ") + cdRaca + QStringLiteral(" AS cdRaca, ") +
                 nmRaca + QStringLiteral(" AS nmRaca, ") + entidadeAux + QStringLiteral(" AS nmEntidadeAUX, ") + motivo +
                 QStringLiteral(" AS flMotivo, ") + valor2 + QStringLiteral(" AS Valor2");
        m << QStringLiteral("FROM ") + fonte;
        // The letter goes straight into the text because t has already passed TipoMovimentoValido.
        m << QStringLiteral("WHERE MV.flTipo = '") + QString(t) + QStringLiteral("'");
        if (k == TipoMovimento::Venda) {
            if (!vendas.isEmpty()) m << QStringLiteral("AND MV.flTipoVenda IN (") + vendas.join(QLatin1Char(',')) + QStringLiteral(")");
            // a sale without a sale kind is an ordinary sale
            if (!soAproveitamento) m << QStringLiteral("AND COALESCE(MV.flTipoVenda, '') <> 'O'");
        }
        // The transfers L, F and S are stored as two rows, and keeping the negative one lists each
        // transfer once, seen from where the animals left. The prefix MV. relies on the text of
        // FiltroEmpresa starting with its column name.
        m << QStringLiteral("AND MV.") + FiltroEmpresa()
          << QStringLiteral("AND ( (MV.flTipo IN ('L','F','S') AND MV.qtAnimais < 0) OR (MV.flTipo NOT IN ('L','F','S')) )");
        if (DataInformada(de)) m << QStringLiteral("AND MV.dtMovimentacao >= ") + getFormatedDate(de);
        if (DataInformada(ate)) m << QStringLiteral("AND MV.dtMovimentacao <= ") + getFormatedDate(ate);
        if (!f.isEmpty()) m << QStringLiteral("AND MV.cdFase =") + f;
        if (!lote.trimmed().isEmpty()) m << QStringLiteral("AND LO.cdLote =") + CodigoSQL(lote);
        // Alias LO2 exists only in the lot transfer member, so the second lot is ignored for other
        // kinds.
        if (k == TipoMovimento::TransfLote && !lote2.trimmed().isEmpty()) m << QStringLiteral("AND LO2.cdLote =") + CodigoSQL(lote2);
        if (temMatriz && !matriz.trimmed().isEmpty()) m << QStringLiteral("AND M.cdMatriz =") + CodigoSQL(matriz);
        if (k == TipoMovimento::Compra || k == TipoMovimento::Venda) {
            if (!nota.trimmed().isEmpty()) m << QStringLiteral("AND MV.cdNota =") + CodigoSQL(nota);
            if (!entidade.trimmed().isEmpty()) m << QStringLiteral("AND MV.cdEntidade =") + CodigoSQL(entidade);
        }
        // Joined by line breaks here and split again below, so that each clause becomes a separate
        // line of the result.
        membros << m.join(QLatin1Char('\n'));
    }
    if (membros.isEmpty()) throw EvdErro(QStringLiteral("Informe os tipos de movimento."));
    sql << QStringLiteral(" SELECT X.*,");
    if (multiplicadora) sql << QStringLiteral(" X.ListaLeitoes as Leitoes,");
    sql << QStringLiteral(" (X.nmLoteAUX) AS nmLote, (X.nmEntidadeAUX) AS nmEntidade") << QStringLiteral(" FROM (");
    for (int i = 0; i < membros.size(); ++i) {
        if (i > 0) sql << QStringLiteral(" UNION ALL ");
        sql << membros[i].split(QLatin1Char('\n'));
    }
    sql << QStringLiteral(" ) AS X");
    // 1 puts the newest movement first and then sorts by lot name, 2 puts the oldest first, and
    // any other value leaves the order to the database.
    if (ordem == 1)
        sql << QStringLiteral("ORDER BY X.dtMovimentacao DESC, X.nmLoteAUX") + (multiplicadora ? QStringLiteral(",ListaLeitoes") : QString());
    else if (ordem == 2)
        sql << QStringLiteral("ORDER BY X.dtMovimentacao") + (multiplicadora ? QStringLiteral(",ListaLeitoes") : QString());
}

// Lists the classifications a lot received in a phase, leaving the query open for the caller. An
// empty filter is left out, so an empty lot lists every lot of the company in that phase.
void TmrCustomSQL::RetornaClassificacoesLote(TvdQuery& query, int fase, const QString& lote, const QDate& de,
                                             const QDate& ate, const QString& classificacao, const QString& ordem) {
    // The inner join drops history whose lot no longer exists, while the left join keeps entries
    // whose classification has no match and shows their name as NULL.
    QStringList l{QStringLiteral("SELECT H.dtClassificacao, L.nmLote, CL.nmClassificacaoLote, H.cdLote, H.cdClassificacaoLote, H.cdFase"),
                  QStringLiteral("FROM (emrHistoricoClassificacaoLote AS H"),
                  QStringLiteral("INNER JOIN emrLote AS L ON L.cdLote = H.cdLote)"),
                  QStringLiteral("LEFT JOIN emrClassificacaoLote AS CL ON CL.cdClassificacaoLote = H.cdClassificacaoLote"),
                  QStringLiteral("WHERE H.") + FiltroEmpresa() + QStringLiteral(" AND H.cdFase = ") + QString::number(fase)};
    if (!lote.trimmed().isEmpty()) l << QStringLiteral("AND H.cdLote = ") + CodigoSQL(lote);
    if (DataInformada(de)) l << QStringLiteral("AND H.dtClassificacao >= ") + getFormatedDate(de);
    if (DataInformada(ate)) l << QStringLiteral("AND H.dtClassificacao <= ") + getFormatedDate(ate);
    if (!classificacao.trimmed().isEmpty()) l << QStringLiteral("AND H.cdClassificacaoLote = ") + CodigoSQL(classificacao);
    // the order is one of the listing's fixed texts (ListagemManejo), never typed
    l << QStringLiteral("ORDER BY ") + (ordem.isEmpty() ? QStringLiteral("H.dtClassificacao DESC, L.nmLote") : ordem);
    AbreTexto(query, l);
}
