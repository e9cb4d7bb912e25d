/*
 * Looks the typed animal up in the sow or boar table and works out why the occurrence form would
 * not list it. Boars are settled first by status and semen flag, whatever the form; sows go on to
 * a switch where each form has its own tests. Small lambdas fill the shared result, so a path that
 * returns without calling one leaves it unexplained and the lookup's own message stands. The order
 * of tests within a form decides which reason is shown when several apply.
 */
#include "events/sows/RecusaOcorrencia.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/herd/NomesEventos.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/MensagensMr.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"

namespace {
QChar primeira(const QString& s) {
    const QString t = s.trimmed();
    return t.isEmpty() ? QChar() : t.at(0).toUpper();
}
}  // namespace

TRecusaMatriz ExplicaRecusaOcorrencia(TvdConnection& conexao, TFormOcorrencia forma, QChar flAnimal, const QString& digitado,
                                      const QString& evento) {
    TRecusaMatriz r;
    const QString id = digitado.trimmed();
    // Any flag other than 'M' is treated as a boar, both for the table searched and for the tests
    // below.
    const bool matriz = flAnimal == QLatin1Char('M');
    TvdQuery q(&conexao);
    const bool achou = mrSQLFirebird.Seek(q, matriz ? QStringLiteral("emrMatriz") : QStringLiteral("emrReprodutor"), {},
                                          {QStringLiteral("*")}, {QStringLiteral("cdEmpresa"), QStringLiteral("UPPER(Id1)")},
                                          {TmrCustomSQL::CodigoSQL(ContextoGranja.cdEmpresa),
                                           QStringLiteral("UPPER(") + TextoSQL(id) + QLatin1Char(')')});
    // Captures the result by reference and returns a copy of it, so a sow code stored earlier goes
    // out with the message.
    const auto explica = [&](const QString& texto, const QStringList& valores) {
        r.explicada = true;
        r.texto = texto;
        r.valores = valores;
        return r;
    };
    if (!achou) {
        // Only these two forms word the missing animal themselves, and they call it a sow; for the
        // others the result stays unexplained.
        const bool naoCadastrada = forma == TFormOcorrencia::PerdaReprodutiva || forma == TFormOcorrencia::SaltaCio;
        if (naoCadastrada) return explica(msg_eNaoCadastrada, {Traduz(QStringLiteral("Matriz")) + QStringLiteral(" \"") + id + QLatin1Char('"')});
        return r;
    }
    const QChar situacao = primeira(q.FieldByName(QStringLiteral("flSituacao")).AsString());
    // This branch must return before the sow columns are read, since those fields belong to the
    // other table's row.
    if (!matriz) {
        r.cdMatriz = -1;
        if (situacao != QLatin1Char('A'))
            return explica(Traduz(QStringLiteral("O %p \"%p\" não pode registrar \"%p\" porque está %p."), QStringLiteral("umrConst_msg_eOperacaoReprodutor")),
                           {ContextoGranja.TermoReprodutor().toLower(), id, evento, RetornaSituacaoAnimal(situacao, QStringLiteral("R")).toLower()});
        // Reached only by active records, so inactive semen is explained by its status, not by
        // being semen.
        if (primeira(q.FieldByName(QStringLiteral("flEhSemen")).AsString()) == QLatin1Char('S'))
            return explica(Traduz(QStringLiteral("Você não pode registrar uma operação de \"%p\" para um sêmen."), QStringLiteral("umrConst_msg_eOperacaoSemen")),
                           {evento});
        return r;
    }
    r.cdMatriz = static_cast<int>(q.FieldByName(QStringLiteral("cdMatriz")).AsInteger());
    const QChar estado = primeira(q.FieldByName(QStringLiteral("flEstadoReprodutivo")).AsString());
    const int ciclos = static_cast<int>(q.FieldByName(QStringLiteral("nuCiclos")).AsInteger());
    const auto porSituacao = [&] {
        return explica(msg_eOperacaoMatriz, {id, evento, RetornaSituacaoAnimal(situacao, QStringLiteral("M")).toLower()});
    };
    // The state picks the message text as well as its last value, so each state can have its own
    // wording.
    const auto porEstado = [&] {
        return explica(RetornaMensagemLote(QString(estado)), {id, evento, RetornaEstadoReprodutivo(estado, QStringLiteral("2")).toLower()});
    };
    switch (forma) {
    case TFormOcorrencia::Morte:
        if (situacao != QLatin1Char('A')) return porSituacao();
        if (estado != QLatin1Char('G')) return porEstado();
        return r;
    case TFormOcorrencia::Descarte:
        if (situacao != QLatin1Char('A')) return porSituacao();
        // Lactation is the one state explained here; an active sow in another state returns
        // unexplained but with her code set.
        if (estado == QLatin1Char('L')) return porEstado();
        return r;
    case TFormOcorrencia::PerdaReprodutiva:
        if (situacao != QLatin1Char('A')) return porSituacao();
        if (estado != QLatin1Char('G')) return porEstado();
        return r;
    case TFormOcorrencia::CioMarra:
        // Only the cycle count matters here: a sow with none returns unexplained whatever her
        // status or state. Otherwise the slot that usually names the status carries the cycle, as
        // in "no ciclo 3".
        if (ciclos < 1) return r;
        return explica(msg_eOperacaoMatriz, {id, evento, Traduz(QStringLiteral("no ciclo")) + QLatin1Char(' ') + QString::number(ciclos)});
    case TFormOcorrencia::SaltaCio:
        // The cycle test comes first, so an inactive female with no cycles is reported as a gilt,
        // not as inactive.
        if (ciclos == 0) return explica(msg_eOperacaoMatriz, {id, evento, ContextoGranja.TermoMarra().toLower()});
        if (situacao != QLatin1Char('A')) return porSituacao();
        if (estado == QLatin1Char('G')) return porEstado();
        return r;
    }
    return r;
}
