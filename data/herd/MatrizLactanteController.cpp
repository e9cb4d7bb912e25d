/*
 * Fills the form's record with the sow's neighbouring operations, her farrowing and her litter
 * balance, then judges a date against them. Each load starts by clearing the record, so nothing of
 * the previous sow remains. Mode 'I' takes the latest operation as the previous one, mode 'A'
 * locates the edited record and looks on both sides of it, and other modes read only the latest
 * code and the farrowing. The date check and the mean age use the filled record alone, without a
 * query.
 */
#include "data/herd/MatrizLactanteController.h"

#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/NomesEventos.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"
#include "data/herd/PercursoHistorico.h"
#include "data/herd/mrCustomSQL.h"

#include <cmath>

namespace {

// Blank text gives a null QChar, so the caller never indexes an empty string.
QChar primeiraLetra(const QString& s) {
    const QString t = s.trimmed();
    return t.isEmpty() ? QChar() : t.at(0);
}

// The flag is copied with the rest because the refusal message is chosen by it later.
void tomaAnterior(THistoricoMatrizLactante& h, const TLinhaHistorico& l) {
    h.dtUltimaOperacao = l.data;
    h.FlagUltimaOperacao = l.flag;
    h.UltimaOperacao = l.operacao.trimmed();
    h.CodigoUltimaOperacao = l.codigo;
}

// The rows are copied into the returned object before the query is closed, which leaves the same
// query free for the farrowing and balance reads that follow.
THistoricoMatriz leHistorico(TvdQuery& query, const QString& cdMatriz, QChar flag, const QString& codigo, const QDate& hoje) {
    mrSQLFirebird.PreencheDadosMatriz(query, cdMatriz, hoje, flag, codigo);
    THistoricoMatriz h = THistoricoMatriz::Le(query);
    query.Close();
    return h;
}

// When no farrowing is found the fields keep their cleared values. The empty cdParto is what later
// makes the balance 0 without a query.
void leParto(THistoricoMatrizLactante& h, TvdQuery& query, const QString& cdParto) {
    mrSQLFirebird.RetornaPartoMaeDeLeite(query, h.cdMatriz, cdParto, {});
    if (!query.IsEmpty()) {
        const auto texto = [&](const char* c) {
            const TvdField f = query.FieldByName(QString::fromLatin1(c));
            return f.IsNull() ? QString() : f.AsString().trimmed();
        };
        h.cdParto = texto("cdParto");
        h.cdSala = texto("cdSala");
        h.cdCobertura = texto("cdCobertura");
        const TvdField media = query.FieldByName(QStringLiteral("dtMediaNascimento"));
        // A NULL mean birth date stays an invalid QDate, which IdadeMedia answers with 0.
        h.dtMediaNascimento = media.IsNull() ? QDate() : media.AsDate();
        h.flMaeDeLeite = texto("flMaeDeLeite") == QLatin1String("S");
        const TvdField peso = query.FieldByName(QStringLiteral("PesoMedioNascimento"));
        h.PesoMedioNascimento = peso.IsNull() ? 0 : peso.AsFloat();
    }
    query.Close();
}

}  // namespace

void TmrMatrizLactanteController::LimpaHistorico(THistoricoMatrizLactante& h) {
    const QChar flag = h.Flag;
    const QString matriz = h.Matriz;
    // Assigning a fresh record resets all the other fields to their defaults, so a field added to
    // the struct is cleared too unless it is saved above.
    h = THistoricoMatrizLactante();
    h.Flag = flag;
    h.Matriz = matriz;
}

void TmrMatrizLactanteController::CarregaUltimaOperacao(THistoricoMatrizLactante& h, TvdQuery& query, QChar modo,
                                                        const QString& cdMatriz, const QString& matriz, QChar flag, const QDate& hoje) {
    LimpaHistorico(h);
    if (cdMatriz.trimmed().isEmpty()) return;
    h.cdMatriz = cdMatriz.trimmed();
    h.Matriz = matriz;
    h.Flag = flag;
    // Outside mode 'I' the record has no previous date, so the date check has nothing to compare
    // with.
    if (modo != QLatin1Char('I')) return;
    const THistoricoMatriz historico = leHistorico(query, h.cdMatriz, flag, {}, hoje);
    // The history lists the newest row first, so first() is the latest operation.
    if (!historico.Vazio()) tomaAnterior(h, historico.Linhas().first());
}

void TmrMatrizLactanteController::CarregaOperacoesVizinhas(THistoricoMatrizLactante& h, TvdQuery& query, QChar modo,
                                                           const QString& cdMatriz, const QString& matriz, QChar flag,
                                                           const QString& codigo, const QString& cdParto, const QDate& hoje) {
    LimpaHistorico(h);
    if (cdMatriz.trimmed().isEmpty()) return;
    h.cdMatriz = cdMatriz.trimmed();
    h.Matriz = matriz;
    h.Flag = flag;
    if (modo == QLatin1Char('I')) {
        const THistoricoMatriz historico = leHistorico(query, h.cdMatriz, flag, {}, hoje);
        if (!historico.Vazio()) tomaAnterior(h, historico.Linhas().first());
        // With no farrowing code to look for, the lookup receives only the sow and an empty code.
        leParto(h, query, {});
    } else if (modo == QLatin1Char('A')) {
        const THistoricoMatriz historico = leHistorico(query, h.cdMatriz, flag, codigo, hoje);
        const QList<TLinhaHistorico>& linhas = historico.Linhas();
        bool numero = false;
        // A code that is not a number leaves numero false. The search then runs to the end and
        // neither neighbour is filled, so no date limit applies.
        const int chave = codigo.trimmed().toInt(&numero);
        int i = 0;
        while (i < linhas.size() && !(numero && linhas.at(i).flag == flag && linhas.at(i).codigo == chave)) ++i;
        // Rows run from newest to oldest, so the next operation is at i - 1 and the previous one
        // at i + 1. With rows donation, edited record, weaning, farrowing, i is 1: the next is the
        // donation and the previous is the farrowing, or the weaning when the flag is 'L'.
        if (i < linhas.size()) {
            if (i > 0) {
                const TLinhaHistorico& p = linhas.at(i - 1);
                h.dtProximaOperacao = p.data;
                h.FlagProximaOperacao = p.flag;
                h.ProximaOperacao = p.operacao.trimmed();
            }
            int anterior = i + 1;
            // A weaning between a litter operation and the farrowing is not what it follows;
            // for the nurse sow it is exactly that.
            if (anterior < linhas.size() && flag != QLatin1Char('L') && linhas.at(anterior).flag == QLatin1Char('D')) ++anterior;
            // At most one weaning is passed over. If the edited record is the oldest row, or only
            // a weaning lies before it, the previous operation stays empty.
            if (anterior < linhas.size()) tomaAnterior(h, linhas.at(anterior));
        }
        leParto(h, query, cdParto);
    } else {
        const THistoricoMatriz historico = leHistorico(query, h.cdMatriz, flag, {}, hoje);
        // Only the code is taken here, not the dates, so AvaliaDataOperacao refuses nothing on a
        // record loaded this way.
        if (!historico.Vazio()) h.CodigoUltimaOperacao = historico.Linhas().first().codigo;
        leParto(h, query, cdParto);
    }
    // Other modes leave both balances at the 0 set by the clearing.
    if (modo == QLatin1Char('I') || modo == QLatin1Char('A')) {
        h.Saldo = h.cdParto.isEmpty() ? 0 : mrSQLFirebird.RetornaSaldoLeitoesParto(query, h.cdParto, {});
        query.Close();
        h.SaldoDisponivel = h.Saldo;
    }
}

TResultadoValidacao TmrMatrizLactanteController::AvaliaDataOperacao(const THistoricoMatrizLactante& h, const QDate& data) {
    TResultadoValidacao r;
    if (!data.isValid() || h.cdMatriz.isEmpty()) return r;
    const QString tipo = RetornaTipoMatriz(h.Flag).toLower();
    // The comparison is strict, so an operation on the same day as the previous one passes. With a
    // previous operation on 10 March, 9 March is refused and 10 March accepted. This limit is
    // tested before the next one, and its message wins if both fail.
    if (h.dtUltimaOperacao.isValid() && data < h.dtUltimaOperacao) {
        r.recusado = true;
        r.mensagem = RetornaMensagemEvento(QString(h.FlagUltimaOperacao));
        r.valores = {RetornaNomeEvento(h.Flag), h.UltimaOperacao,
                     FormataData(true, h.dtUltimaOperacao) + QStringLiteral(" (") + tipo + QStringLiteral(": ") + h.Matriz +
                         QLatin1Char(')')};
        return r;
    }
    if (h.dtProximaOperacao.isValid() && data > h.dtProximaOperacao) {
        r.recusado = true;
        r.mensagem = Traduz(QStringLiteral("A data %p não pode ser maior do que a data %p."));
        // The two values fill the two %p marks of the message.
        r.valores = {Traduz(QStringLiteral("informada")),
                     Traduz(QStringLiteral("da operação seguinte da ")) + tipo + QLatin1Char('(') + h.ProximaOperacao +
                         Traduz(QStringLiteral(" em ")) + FormataData(true, h.dtProximaOperacao) + QLatin1Char(')')};
    }
    return r;
}

QString TmrMatrizLactanteController::RetornaTipoMatriz(QChar flag) {
    return flag == QLatin1Char('S') ? Traduz(QStringLiteral("Matriz doadora")) : Traduz(QStringLiteral("Matriz receptora"));
}

int TmrMatrizLactanteController::IdadeMedia(const THistoricoMatrizLactante& h, const QDate& data) {
    if (!h.dtMediaNascimento.isValid() || !data.isValid()) return 0;
    // Counts from the mean birth to the date: 1 March to 22 March gives 21. A date before the mean
    // birth gives a negative number.
    return static_cast<int>(h.dtMediaNascimento.daysTo(data));
}
