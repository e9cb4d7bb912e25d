// The registration of a boar or a semen batch: his row, the retirement and return of a semen,
// the movement of a male from an internal replacement, his exclusion's dependants and the
// events an entry date may not pass.
#include "data/herd/mrCustomSQL.h"

#include "core/db/vdQuery.h"
#include "data/herd/CadReprodutorController.h"
#include "data/herd/LiteraisRebanho.h"

using namespace LiteraisRebanho;

namespace {

// Unquoted SQL text for a missing value, also compared with the lot, phase and room codes of the
// replacement movement below.
const QString kNULL = QStringLiteral("NULL");

QString dataOuNula(const TmrCustomSQL& s, const QDate& d) { return TmrCustomSQL::DataInformada(d) ? s.getFormatedDate(d) : kNULL; }

QString sn(bool v) { return v ? QStringLiteral("'S'") : QStringLiteral("'N'"); }

// Reads the first column by position and closes the query, so callers can reuse it at once. It
// expects an open query with a row, which MIN and MAX without grouping provide; their NULL for
// "nothing found" becomes an invalid date.
QDate dataConsulta(TvdQuery& query) {
    const TvdField f = query.Fields(0);
    const QDate d = f.IsNull() ? QDate() : f.AsDate();
    query.Close();
    return d;
}

}  // namespace

// Cuts at the first '@': "A12@3" becomes "A12", and an identification without the sign comes back
// unchanged. It undoes the suffix AlteraCadastroReprodutor adds when a semen is retired.
QString TmrCustomSQL::RetiraSufixoIdentificacao(const QString& id1) {
    const int i = id1.indexOf(QLatin1Char('@'));
    return i < 0 ? id1 : id1.left(i);
}

// Boars and semen batches share this table. For semen, the second identification, birth, weight,
// price and invoice are stored as NULL even if the form's data carries them.
void TmrCustomSQL::InsereCadastroReprodutor(TvdQuery& query, const QString& cdReprodutor, const TCadastroReprodutor& m) {
    // Resolved once, so the date and time parts written below come from the same instant.
    const QDateTime r = m.dtRegistro.isValid() ? m.dtRegistro : QDateTime::currentDateTime();
    const bool macho = !m.semen;
    // One choice spreads over three flags: tipoMacho 0 sets insemination, 1 natural mating and 2
    // flRufiao. Semen is marked for insemination whatever tipoMacho says, and the other two flags
    // stay 'N'. The row starts in situation 'A' with no exit date.
    SQLInsert(query, QStringLiteral("emrReprodutor"),
              {{QStringLiteral("cdReprodutor"), CodigoSQL(cdReprodutor)},
               {QStringLiteral("cdEmpresa"), CodigoSQL(m.cdEmpresa)},
               {QStringLiteral("cdEntidade"), CodigoOuNulo(m.cdEntidade)},
               {QStringLiteral("cdRaca"), CodigoOuNulo(m.cdRaca)},
               {QStringLiteral("Id1"), TextoOuNulo(*this, m.Id1.trimmed())},
               {QStringLiteral("Id2"), macho ? TextoOuNulo(*this, m.Id2.trimmed()) : kNULL},
               {QStringLiteral("dtEntrada"), dataOuNula(*this, m.dtEntrada)},
               {QStringLiteral("PesoEntrada"), macho ? PositivoOuNulo(*this, m.PesoEntrada) : kNULL},
               {QStringLiteral("vlCompra"), macho ? PositivoOuNulo(*this, m.vlCompra) : kNULL},
               {QStringLiteral("flSituacao"), QStringLiteral("'A'")},
               {QStringLiteral("flEhSemen"), sn(m.semen)},
               {QStringLiteral("flUtilizadoEmInseminacao"), sn(m.semen || m.tipoMacho == 0)},
               {QStringLiteral("flUtilizadoEmMontaNatural"), sn(macho && m.tipoMacho == 1)},
               {QStringLiteral("flRufiao"), sn(macho && m.tipoMacho == 2)},
               {QStringLiteral("dtNascimento"), macho ? dataOuNula(*this, m.dtNascimento) : kNULL},
               {QStringLiteral("cdNota"), macho ? CodigoOuNulo(m.cdNota) : kNULL},
               {QStringLiteral("dtRegistro"), getFormatedDateTimeParts(r.date(), r.time())},
               {QStringLiteral("dtSaida"), kNULL}});
}

// Saves the changes, retires or reactivates a semen when asked, and then updates the replacement
// movement of a male from the farm's own lots. It returns true when there is no movement or lot to
// check, otherwise the result of VerificaEstoqueLote.
bool TmrCustomSQL::AlteraCadastroReprodutor(TvdQuery& query, const QString& cdReprodutor, const TCadastroReprodutor& m,
                                            const QDate& hoje) {
    const QString chave = CodigoSQL(cdReprodutor);
    const bool macho = !m.semen;
    // situacao and saida begin as the names of their own columns, so unless the block below
    // replaces them the update assigns each column to itself and nothing changes.
    QString id1 = m.Id1.trimmed(), situacao = QStringLiteral("flSituacao"), saida = QStringLiteral("dtSaida");
    // Needs both flags: the situation of a boar, or of a semen saved without desativacao, is left
    // alone.
    if (m.semen && m.desativacao) {
        if (m.desativado) {
            situacao = QStringLiteral("'D'");
            AbreTexto(query, {QStringLiteral("SELECT MAX(dtMonta) FROM emrMonta WHERE cdReprodutor = ") + chave});
            const QDate ultima = dataConsulta(query);
            // The exit date is the day of the last mount that used the semen, or hoje if it was
            // never used.
            saida = getFormatedDate(ultima.isValid() ? ultima : hoje);
            // Adds '@' and the count ContaIdentificacao returns: "A12" with a count of 2 becomes
            // "A12@2". An identification that already has the sign is kept, so saving a retired
            // semen again does not pile up suffixes.
            if (!id1.contains(QLatin1Char('@')))
                id1 += QLatin1Char('@') + QString::number(ContaIdentificacao(query, QStringLiteral("emrReprodutor"), id1));
            query.Close();
        } else {
            // Coming back clears the exit date and restores the plain identification.
            situacao = QStringLiteral("'A'");
            saida = kNULL;
            id1 = RetiraSufixoIdentificacao(id1);
        }
    }
    // The type flags and the fields blanked for semen follow the same rules as in the insert, so
    // the two lists must be changed together. The company and the registration time are not
    // altered.
    SQLUpdate(query, QStringLiteral("emrReprodutor"),
              {{QStringLiteral("cdEntidade"), CodigoOuNulo(m.cdEntidade)},
               {QStringLiteral("cdRaca"), CodigoOuNulo(m.cdRaca)},
               {QStringLiteral("Id1"), TextoOuNulo(*this, id1)},
               {QStringLiteral("Id2"), macho ? TextoOuNulo(*this, m.Id2.trimmed()) : kNULL},
               {QStringLiteral("dtEntrada"), dataOuNula(*this, m.dtEntrada)},
               {QStringLiteral("dtNascimento"), macho ? dataOuNula(*this, m.dtNascimento) : kNULL},
               {QStringLiteral("PesoEntrada"), macho ? PositivoOuNulo(*this, m.PesoEntrada) : kNULL},
               {QStringLiteral("vlCompra"), macho ? PositivoOuNulo(*this, m.vlCompra) : kNULL},
               {QStringLiteral("flEhSemen"), sn(m.semen)},
               {QStringLiteral("flUtilizadoEmInseminacao"), sn(m.semen || m.tipoMacho == 0)},
               {QStringLiteral("flUtilizadoEmMontaNatural"), sn(macho && m.tipoMacho == 1)},
               {QStringLiteral("flRufiao"), sn(macho && m.tipoMacho == 2)},
               {QStringLiteral("cdNota"), macho ? CodigoOuNulo(m.cdNota) : kNULL},
               {QStringLiteral("flSituacao"), situacao},
               {QStringLiteral("dtSaida"), saida}},
              {{QStringLiteral("cdReprodutor"), chave}});

    // a male from one of the farm's lots takes his replacement movement along
    AbreTexto(query, {QStringLiteral("SELECT cdEntidade, cdMovAnimais FROM emrReprodutor WHERE cdReprodutor = ") + chave});
    // Read after the update, so the entity is the one just saved. The male counts as an internal
    // replacement only with entity 0, not NULL, and a linked movement.
    const bool interna = !query.IsEmpty() && !query.FieldByName(QStringLiteral("cdEntidade")).IsNull() &&
                         query.FieldByName(QStringLiteral("cdEntidade")).AsInteger() == 0 &&
                         !query.FieldByName(QStringLiteral("cdMovAnimais")).IsNull();
    const QString cdMov = interna ? QString::number(query.FieldByName(QStringLiteral("cdMovAnimais")).AsInteger()) : QString();
    query.Close();
    if (!interna || !RetornaMovimentoReposicao(query, cdMov)) return true;
    TMovimentoAnimais mov;
    // Reads from the query RetornaMovimentoReposicao left open, so it must come before the Close.
    // The outputs are room, phase and lot in that order; swapping them would still compile, as
    // they have the same type.
    TMrCadReprodutorIAEController::RetornaDadosReposicao(query, mov.cdSalaLote, mov.cdFase, mov.cdLote);
    query.Close();
    // Males use type 'R', the one EventoAntesDaEntradaReprodutor looks for, where the alteration
    // of a female uses 'M'.
    mov.flTipo = QStringLiteral("R");
    mov.dtMovimentacao = m.dtEntrada;
    mov.dtNascimento = m.dtNascimento;
    mov.qtAnimais = 1;
    // Without a positive weight, mov.Peso keeps its initial value.
    if (m.PesoEntrada > 0) mov.Peso = m.PesoEntrada;
    mov.cdEntidade = m.cdEntidade.trimmed().isEmpty() ? kNULL : CodigoSQL(m.cdEntidade);
    AtualizaMovimentoAnimais(query, cdMov, mov);
    // No lot means no stock to verify. Otherwise the text NULL is turned back into empty strings
    // for the call below.
    if (mov.cdLote == kNULL) return true;
    return VerificaEstoqueLote(query, mov.cdLote, mov.cdFase == kNULL ? QString() : mov.cdFase,
                               mov.cdSalaLote == kNULL ? QString() : mov.cdSalaLote, false);
}

// Returns the reason for the first event earlier than the proposed entry, or an empty text if
// there is none. Unlike the check for females, it also looks at the movement of an internal
// replacement.
QString TmrCustomSQL::EventoAntesDaEntradaReprodutor(TvdQuery& query, const QString& cdReprodutor, const QDate& entrada) {
    const QString chave = CodigoSQL(cdReprodutor);
    AbreTexto(query, {QStringLiteral("SELECT cdMovAnimais FROM emrReprodutor WHERE cdReprodutor = ") + chave});
    // Left empty when the male does not exist or has no movement, in which case the replacement
    // step is not added.
    const QString cdMov = query.IsEmpty() || query.Fields(0).IsNull() ? QString() : QString::number(query.Fields(0).AsInteger());
    query.Close();
    struct TPasso {
        QString sql, motivo;
    };
    // The order decides which reason is given when several apply. The queries need no column alias
    // because dataConsulta reads by position.
    QList<TPasso> passos{
        {QStringLiteral("SELECT MIN(dtMonta) FROM emrMonta WHERE cdReprodutor = ") + chave, QStringLiteral("já foi utilizado em Monta(s)")},
        {QStringLiteral("SELECT MIN(dtOcorrencia) FROM emrOcorrencia WHERE cdReprodutor = ") + chave + QStringLiteral(" AND flAnimal = 'R'"),
         QStringLiteral("já possui Ocorrência(s)")},
        {QStringLiteral("SELECT MIN(dtVenda) FROM emrVenda WHERE cdReprodutor = ") + chave + QStringLiteral(" AND flAnimal = 'R'"),
         QStringLiteral("já foi vendido")}};
    // Added last, so a mount, occurrence or sale before the date is reported ahead of the
    // replacement.
    if (!cdMov.isEmpty())
        passos << TPasso{QStringLiteral("SELECT MIN(dtMovimentacao) FROM emrMovAnimais WHERE cdMovAnimais = ") + cdMov +
                             QStringLiteral(" AND flTipo = 'R'"),
                         QStringLiteral("provém de uma Reposição Interna")};
    for (const TPasso& p : passos) {
        AbreTexto(query, {p.sql});
        const QDate d = dataConsulta(query);
        // The comparison is strict, so an event on the entry day is accepted. A missing event or
        // an invalid entry date raises no conflict.
        if (d.isValid() && entrada.isValid() && d < entrada) return p.motivo;
    }
    return {};
}

// Looks for an active male or semen of the company with the same identification and returns its
// key, or an empty text if it is free. With cdReprodutor filled, that record is left out, so an
// alteration does not collide with itself; for a new registration it is passed empty.
QString TmrCustomSQL::ReprodutorAtivoComIdentificacao(TvdQuery& query, const QString& cdEmpresa, const QString& id1,
                                                      const QString& cdReprodutor) {
    // Both sides are compared trimmed and in capitals, so " a12" finds "A12". Requiring situation
    // 'A' means a retired semen does not hold its identification.
    AbreTexto(query, {QStringLiteral("SELECT cdReprodutor FROM emrReprodutor"),
                      QStringLiteral("WHERE cdEmpresa = ") + CodigoSQL(cdEmpresa),
                      QStringLiteral("AND UPPER(TRIM(Id1)) = ") + getFormatedString(id1.trimmed().toUpper()),
                      QStringLiteral("AND flSituacao = 'A'"),
                      cdReprodutor.trimmed().isEmpty() ? QString() : QStringLiteral("AND cdReprodutor <> ") + CodigoSQL(cdReprodutor)});
    const QString r = query.IsEmpty() ? QString() : QString::number(query.Fields(0).AsInteger());
    query.Close();
    return r;
}

// Deletes the vaccine entries and detaches saved filters from him; the emrReprodutor row itself is
// not removed here.
void TmrCustomSQL::ExcluiDependentesReprodutor(TvdQuery& query, const QString& cdEmpresa, const QString& cdReprodutor) {
    const QString chave = CodigoSQL(cdReprodutor);
    SQLDelete(query, QStringLiteral("emrLancamentoVacinaAnimal"), {{QStringLiteral("cdReprodutor"), chave}});
    // An empty or non-numeric key converts to 0 and leaves the filters untouched. The filter rows
    // are kept and only lose their reference.
    if (cdReprodutor.trimmed().toLongLong() > 0)
        SQLUpdate(query, QStringLiteral("emrFiltro"), {{QStringLiteral("cdReprodutor"), kNULL}},
                  {{QStringLiteral("cdEmpresa"), CodigoSQL(cdEmpresa)}, {QStringLiteral("cdReprodutor"), chave}});
}
