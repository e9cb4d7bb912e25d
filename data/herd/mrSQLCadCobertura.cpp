// The writes of the mating entry: a covering with its services, the sow's new state and
// cycle, the automatic return to heat of a sow mated again, the rewrite of an edited
// covering, and the exclusion that rolls the sow's state and cycle back.
#include "data/herd/mrCustomSQL.h"

#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/LiteraisRebanho.h"

using namespace LiteraisRebanho;

namespace {

// The field lists carry finished SQL text, so null is the bare keyword; in quotes it would be
// stored as a word.
const QString kNULL = QStringLiteral("NULL");

QString simNao(bool v) { return v ? QStringLiteral("'S'") : QStringLiteral("'N'"); }

// Without a valid moment the clock of this machine is used, not the database's.
QString momento(const TmrCustomSQL& s, const QDateTime& r) {
    const QDateTime t = r.isValid() ? r : QDateTime::currentDateTime();
    return s.getFormatedDateTimeParts(t.date(), t.time());
}

QString dataOuNula(const TmrCustomSQL& s, const QDate& d) { return TmrCustomSQL::DataInformada(d) ? s.getFormatedDate(d) : kNULL; }

// Midnight is a valid QTime and is written as a time; an unset one becomes null.
QString horaOuNula(const TmrCustomSQL& s, const QTime& h) { return h.isValid() ? s.getFormatedTime(h) : kNULL; }

// A score of 0 is written as 0, because an absent value is the one case that gives null.
QString scoreOuNulo(const std::optional<int>& score) { return score ? QString::number(*score) : kNULL; }

// Null and blank both come back as an empty string, so callers cannot tell them apart.
QString campoTexto(TvdQuery& q, const char* campo) {
    const TvdField f = q.FieldByName(QLatin1String(campo));
    return f.IsNull() ? QString() : f.AsString().trimmed();
}

// One emrMonta row per service: service 1 always, a later one only with its boar.
void insereServicos(TmrCustomSQL& sql, TvdQuery& query, const QString& cdCobertura, const TmrCustomSQL::TCoberturaMatriz& c) {
    // Taken once before the loop, so the services of one covering share the same registration time
    // even when the clock supplies it.
    const QString registro = momento(sql, c.dtRegistro);
    for (const TmrCustomSQL::TServicoCobertura& s : c.servicos) {
        if (s.numero != 1 && s.cdReprodutor.trimmed().isEmpty()) continue;
        // The highest code is read again in every round, after the previous insert. Read once
        // before the loop, it would give two services the same cdMonta.
        const QString cdMonta = QString::number(sql.GetMaxField(query, QStringLiteral("emrMonta"), QStringLiteral("cdMonta")) + 1);
        sql.SQLInsert(query, QStringLiteral("emrMonta"),
                  {{QStringLiteral("cdMonta"), cdMonta},
                   {QStringLiteral("cdCobertura"), TmrCustomSQL::CodigoSQL(cdCobertura)},
                   {QStringLiteral("cdReprodutor"), TmrCustomSQL::CodigoOuNulo(s.cdReprodutor)},
                   {QStringLiteral("cdFuncionario"), TmrCustomSQL::CodigoOuNulo(s.cdFuncionario)},
                   {QStringLiteral("dtMonta"), dataOuNula(sql, s.data)},
                   {QStringLiteral("horaMonta"), horaOuNula(sql, s.hora)},
                   {QStringLiteral("flInseminacao"), simNao(s.inseminacao)},
                   {QStringLiteral("nuMonta"), QString::number(s.numero)},
                   {QStringLiteral("dtRegistro"), registro},
                   {QStringLiteral("cdEmpresa"), TmrCustomSQL::CodigoSQL(c.cdEmpresa)}});
    }
}

}  // namespace

// Gives the first service in list order, whatever its numero. With no services it returns a shared
// empty one, so callers can read its fields without a check and the optional columns end up null.
// The reference points into the list and is valid just while the list is unchanged.
const TmrCustomSQL::TServicoCobertura& TmrCustomSQL::TCoberturaMatriz::Primeiro() const {
    static const TServicoCobertura vazio;
    return servicos.isEmpty() ? vazio : servicos.first();
}

// The caller supplies the new cdCobertura and the cycle; neither is worked out here. In the
// closing update of the sow, a lactating one keeps state 'L' and is marked by flLactanteCoberta,
// while any other becomes 'G'. When the first covering date is not to be set, the column is
// assigned to itself, which keeps its value.
void TmrCustomSQL::InsereCoberturaMatriz(TvdQuery& query, const QString& cdCobertura, const TCoberturaMatriz& c) {
    const QString matriz = CodigoSQL(c.cdMatriz);
    if (c.enviaFicha) {
        // Counting first keeps a sow that is already in the group from being added a second time.
        AbreTexto(query, {QStringLiteral("SELECT COUNT(*) FROM emrGrupoFichaMatriz WHERE cdMatriz = ") + matriz});
        const bool temFicha = query.Fields(0).AsInteger() > 0;
        if (!temFicha) {
            // ID1 is copied into a variable because the next call reuses the same query and
            // replaces its result.
            AbreTexto(query, {QStringLiteral("SELECT ID1 FROM emrMatriz WHERE cdMatriz = ") + matriz});
            const QString id1 = campoTexto(query, "ID1");
            ContaMatrizesGrupoFicha(query);
            // The sow goes to the end of the group: with 7 counted she gets Ordem 8, and with no
            // result she gets 1.
            const qint64 ordem = query.IsEmpty() ? 0 : query.Fields(0).AsInteger();
            SQLInsert(query, QStringLiteral("emrGrupoFichaMatriz"),
                      {{QStringLiteral("cdMatriz"), matriz},
                       {QStringLiteral("cdEmpresa"), CodigoSQL(c.cdEmpresa)},
                       {QStringLiteral("Matriz"), TextoSQL(id1)},
                       {QStringLiteral("Ordem"), QString::number(ordem + 1)}});
        }
    }
    const TServicoCobertura& p = c.Primeiro();
    // The covering repeats the boar, worker, date and time of its first service; the full list
    // goes to emrMonta right after.
    SQLInsert(query, QStringLiteral("emrCobertura"),
              {{QStringLiteral("cdCobertura"), CodigoSQL(cdCobertura)},
               {QStringLiteral("cdEmpresa"), CodigoSQL(c.cdEmpresa)},
               {QStringLiteral("cdMatriz"), matriz},
               {QStringLiteral("Ciclo"), QString::number(c.ciclo)},
               {QStringLiteral("cdReprodutor"), CodigoOuNulo(p.cdReprodutor)},
               {QStringLiteral("cdFuncionario"), CodigoOuNulo(p.cdFuncionario)},
               {QStringLiteral("dtRegistro"), momento(*this, c.dtRegistro)},
               {QStringLiteral("dtCobertura"), dataOuNula(*this, p.data)},
               {QStringLiteral("horaCobertura"), horaOuNula(*this, p.hora)},
               {QStringLiteral("flMaeDeLeite"), QStringLiteral("'N'")},
               {QStringLiteral("IDCobertura"), QString::number(c.IDCobertura)},
               {QStringLiteral("PesoMatriz"), PositivoOuNulo(*this, c.PesoMatriz)},
               {QStringLiteral("EspessuraToucinhoMatriz"), PositivoOuNulo(*this, c.EspessuraToucinhoMatriz)},
               {QStringLiteral("ScoreCorporal"), scoreOuNulo(c.ScoreCorporal)},
               {QStringLiteral("flInseminacao"), simNao(p.inseminacao)},
               {QStringLiteral("Obs"), TextoOuNulo(*this, c.Obs)},
               {QStringLiteral("flCobertaNaLactacao"), simNao(c.lactante)},
               {QStringLiteral("cdSala"), CodigoOuNulo(c.cdSala)},
               {QStringLiteral("nuBaia"), TextoOuNulo(*this, c.nuBaia)},
               {QStringLiteral("flCompraGestante"), QStringLiteral("'N'")},
               {QStringLiteral("cdGrupoCobertura"), CodigoOuNulo(c.cdGrupoCobertura)}});
    insereServicos(*this, query, cdCobertura, c);

    // A sow mated again while counted gestating: her return to heat is recorded for her.
    if (c.repeticaoCio) {
        // The occurrence belongs to the previous covering, which it ends, but bears the date of
        // the new one's first service.
        TOcorrenciaMatriz o;
        o.modo = QLatin1Char('I');
        // ExcluiDependentesCobertura deletes by this same type 3, so the two places must change
        // together.
        o.cdTipoOcorrencia = 3;
        o.cdOcorrencia = QString::number(GetMaxField(query, QStringLiteral("emrOcorrencia"), QStringLiteral("cdOcorrencia")) + 1);
        o.cdEmpresa = c.cdEmpresa;
        o.cdMatriz = c.cdMatriz;
        o.cdCobertura = c.cdCoberturaAnterior;
        o.dtOcorrencia = p.data;
        o.automatico = true;
        InsereOcorrenciaMatriz(query, o);
        // This link to the new covering is what lets a later edit move the occurrence's date and
        // an exclusion remove it. It is written after the insert because the row has to exist
        // first.
        SQLUpdate(query, QStringLiteral("emrOcorrencia"), {{QStringLiteral("cdCoberturaRelacionada"), CodigoSQL(cdCobertura)}},
                  {{QStringLiteral("cdOcorrencia"), CodigoSQL(o.cdOcorrencia)}});
    }

    // Last, so the state is the covering's even after the return to heat above.
    SQLUpdate(query, QStringLiteral("emrMatriz"),
              {{QStringLiteral("flEstadoReprodutivo"), c.lactante ? QStringLiteral("'L'") : QStringLiteral("'G'")},
               {QStringLiteral("flLactanteCoberta"), simNao(c.lactante)},
               {QStringLiteral("nuCiclos"), QString::number(c.ciclo)},
               {QStringLiteral("dtPrimeiraCobertura"),
                c.definePrimeiraCobertura ? dataOuNula(*this, p.data) : QStringLiteral("dtPrimeiraCobertura")},
               {QStringLiteral("cdSala"), CodigoOuNulo(c.cdSala)},
               {QStringLiteral("nuBaia"), TextoOuNulo(*this, c.nuBaia)}},
              {{QStringLiteral("cdEmpresa"), CodigoSQL(c.cdEmpresa)}, {QStringLiteral("cdMatriz"), matriz}});
}

// Rewrites an existing covering without touching its cycle, registration time or lactation mark,
// and leaves the sow's reproductive state as it is. temPosterior tells whether something later has
// happened to the sow.
void TmrCustomSQL::AlteraCoberturaMatriz(TvdQuery& query, const QString& cdCobertura, const TCoberturaMatriz& c, bool temPosterior) {
    const QString chave = CodigoSQL(cdCobertura);
    const QString matriz = CodigoSQL(c.cdMatriz);
    // The stored date must be read before the update below; afterwards it would equal the new date
    // and the comparison further down could not see a change.
    AbreTexto(query, {QStringLiteral("SELECT dtCobertura FROM emrCobertura WHERE cdCobertura = ") + chave});
    // A missing row or a null date gives an invalid QDate, so any valid new date then counts as
    // changed.
    const QDate gravada = query.IsEmpty() || query.Fields(0).IsNull() ? QDate() : query.Fields(0).AsDate();
    query.Close();
    const TServicoCobertura& p = c.Primeiro();
    SQLUpdate(query, QStringLiteral("emrCobertura"),
              {{QStringLiteral("cdMatriz"), matriz},
               {QStringLiteral("cdReprodutor"), CodigoOuNulo(p.cdReprodutor)},
               {QStringLiteral("cdFuncionario"), CodigoOuNulo(p.cdFuncionario)},
               {QStringLiteral("dtCobertura"), dataOuNula(*this, p.data)},
               {QStringLiteral("horaCobertura"), horaOuNula(*this, p.hora)},
               {QStringLiteral("PesoMatriz"), PositivoOuNulo(*this, c.PesoMatriz)},
               {QStringLiteral("EspessuraToucinhoMatriz"), PositivoOuNulo(*this, c.EspessuraToucinhoMatriz)},
               {QStringLiteral("ScoreCorporal"), scoreOuNulo(c.ScoreCorporal)},
               {QStringLiteral("flInseminacao"), simNao(p.inseminacao)},
               {QStringLiteral("IDCobertura"), QString::number(c.IDCobertura)},
               {QStringLiteral("Obs"), TextoOuNulo(*this, c.Obs)},
               {QStringLiteral("cdSala"), CodigoOuNulo(c.cdSala)},
               {QStringLiteral("nuBaia"), TextoOuNulo(*this, c.nuBaia)},
               {QStringLiteral("cdGrupoCobertura"), CodigoOuNulo(c.cdGrupoCobertura)}},
              {{QStringLiteral("cdCobertura"), chave}});
    // Services are deleted and inserted again instead of being matched one by one. A service
    // removed by the user disappears this way, but the others get new cdMonta codes, so nothing
    // should hold on to the old ones.
    SQLDelete(query, QStringLiteral("emrMonta"), {{QStringLiteral("cdCobertura"), chave}});
    insereServicos(*this, query, cdCobertura, c);
    // A later event owns the sow's room from then on.
    if (!temPosterior)
        SQLUpdate(query, QStringLiteral("emrMatriz"),
                  {{QStringLiteral("cdSala"), CodigoOuNulo(c.cdSala)}, {QStringLiteral("nuBaia"), TextoOuNulo(*this, c.nuBaia)}},
                  {{QStringLiteral("cdEmpresa"), CodigoSQL(c.cdEmpresa)}, {QStringLiteral("cdMatriz"), matriz}});
    // The sow's first covering date follows just when this covering defines it and its date is
    // valid and different from the stored one.
    if (p.data.isValid() && p.data != gravada && c.definePrimeiraCobertura)
        SQLUpdate(query, QStringLiteral("emrMatriz"), {{QStringLiteral("dtPrimeiraCobertura"), dataOuNula(*this, p.data)}},
                  {{QStringLiteral("cdMatriz"), matriz}});
    // the return to heat this covering implied follows its date
    SQLUpdate(query, QStringLiteral("emrOcorrencia"), {{QStringLiteral("dtOcorrencia"), dataOuNula(*this, p.data)}},
              {{QStringLiteral("cdCoberturaRelacionada"), chave}});
}

// First half of an exclusion. It must run while the covering row still exists, because it reads
// the sow, company and cycle from it. The returned values are for RestauraMatrizSemCobertura,
// which belongs after the row itself is deleted.
TmrCustomSQL::TCoberturaExcluida TmrCustomSQL::ExcluiDependentesCobertura(TvdQuery& query, const QString& cdCobertura) {
    const QString chave = CodigoSQL(cdCobertura);
    TCoberturaExcluida e;
    AbreTexto(query, {QStringLiteral("SELECT cdEmpresa, cdMatriz, Ciclo FROM emrCobertura WHERE cdCobertura = ") + chave});
    if (!query.IsEmpty()) {
        // If the covering is not found these fields stay empty, and the empty cdMatriz later makes
        // the restore return at once.
        e.cdEmpresa = campoTexto(query, "cdEmpresa");
        e.cdMatriz = campoTexto(query, "cdMatriz");
        e.ciclo = int(query.FieldByName(QStringLiteral("Ciclo")).AsInteger());
    }
    query.Close();
    SQLDelete(query, QStringLiteral("emrMonta"), {{QStringLiteral("cdCobertura"), chave}});
    // Both conditions are needed: occurrences of other types linked to this covering are kept.
    SQLDelete(query, QStringLiteral("emrOcorrencia"),
              {{QStringLiteral("cdCoberturaRelacionada"), chave}, {QStringLiteral("cdTipoOcorrencia"), QStringLiteral("3")}});
    return e;
}

// Second half of the exclusion. It counts the coverings that are left, so the excluded one must
// already be gone or it would count as remaining. Three cases are tried in order: lactating again,
// another covering in the same cycle, and none in that cycle.
void TmrCustomSQL::RestauraMatrizSemCobertura(TvdQuery& query, const TCoberturaExcluida& e) {
    if (e.cdMatriz.isEmpty()) return;
    const QString matriz = CodigoSQL(e.cdMatriz);
    AbreTexto(query, {QStringLiteral("SELECT nuCiclos, CicloEntrada FROM emrMatriz WHERE cdMatriz = ") + matriz});
    if (query.IsEmpty()) return;
    const int nuCiclos = int(query.FieldByName(QStringLiteral("nuCiclos")).AsInteger());
    const TvdField fEntrada = query.FieldByName(QStringLiteral("CicloEntrada"));
    const int cicloEntrada = fEntrada.IsNull() ? 0 : int(fEntrada.AsInteger());
    // Both values of the previous query are already in variables, so its result can be replaced
    // here.
    AbreTexto(query, {QStringLiteral("SELECT COUNT(*) FROM emrCobertura WHERE cdMatriz = ") + matriz});
    const bool temCobertura = query.Fields(0).AsInteger() > 0;
    query.Close();
    QString ciclo, primeira;
    if (temCobertura) {
        // These two strings are SQL expressions evaluated by the UPDATE: the first lowers the
        // stored count by one, and the second keeps the column's value.
        ciclo = QStringLiteral("nuCiclos - 1");
        primeira = QStringLiteral("dtPrimeiraCobertura");
    } else {
        // a sow that came in with cycles keeps them
        ciclo = cicloEntrada < 1 ? QStringLiteral("nuCiclos - 1") : QStringLiteral("nuCiclos");
        // With no covering left there is no first date. In this branch a sow with nuCiclos 1 and
        // no entry cycles goes back to 0, while one that entered with 4 and still has 4 keeps 4.
        primeira = kNULL;
    }
    const TCamposSQL chaveMatriz{{QStringLiteral("cdEmpresa"), CodigoSQL(e.cdEmpresa)}, {QStringLiteral("cdMatriz"), matriz}};
    // Mated while lactating: her farrowing's covering has no weaning yet, so she is lactating again.
    if (RetornaCoberturaCiclo(query, QString::number(nuCiclos - 1), e.cdMatriz)) {
        query.Close();
        SQLUpdate(query, QStringLiteral("emrMatriz"),
                  {{QStringLiteral("flEstadoReprodutivo"), QStringLiteral("'L'")},
                   {QStringLiteral("flLactanteCoberta"), QStringLiteral("'N'")},
                   {QStringLiteral("nuCiclos"), ciclo},
                   {QStringLiteral("dtPrimeiraCobertura"), primeira},
                   {QStringLiteral("cdSala"), kNULL},
                   {QStringLiteral("nuBaia"), kNULL}},
                  chaveMatriz);
        // Leaving here matters, as the cases below could set her to 'V'.
        return;
    }
    // Descending order puts the covering with the highest code first, and that one is examined if
    // several remain in the cycle.
    AbreTexto(query, {QStringLiteral("SELECT cdCobertura FROM emrCobertura WHERE cdMatriz = ") + matriz +
                          QStringLiteral(" AND Ciclo = ") + QString::number(e.ciclo) + QStringLiteral(" ORDER BY cdCobertura DESC")});
    if (!query.IsEmpty()) {
        const QString restante = campoTexto(query, "cdCobertura");
        // The automatic return to heat linked to the excluded covering was deleted in the first
        // half, so it no longer counts here. If covering 52 had repeated covering 40 and is
        // excluded, 40 has no occurrence from that repetition and the sow's state stays.
        AbreTexto(query, {QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia WHERE flAnimal = 'M' AND cdMatriz = ") + matriz +
                              QStringLiteral(" AND cdCobertura = ") + CodigoSQL(restante)});
        const bool ocorrencia = query.Fields(0).AsInteger() > 0;
        query.Close();
        // The covering left had a loss after it: she is empty; otherwise she stays as she is.
        if (ocorrencia)
            SQLUpdate(query, QStringLiteral("emrMatriz"),
                      {{QStringLiteral("flEstadoReprodutivo"), QStringLiteral("'V'")},
                       {QStringLiteral("dtPrimeiraCobertura"), primeira},
                       {QStringLiteral("cdSala"), kNULL},
                       {QStringLiteral("nuBaia"), kNULL}},
                      chaveMatriz);
        // nuCiclos is not lowered in this case, because the remaining covering still occupies the
        // cycle: with 40 left in cycle 3, the count stays 3.
        return;
    }
    query.Close();
    // The cycle has lost its single covering, so the sow is empty and the count steps back, for
    // example from 3 to 2 when older cycles have coverings.
    SQLUpdate(query, QStringLiteral("emrMatriz"),
              {{QStringLiteral("flEstadoReprodutivo"), QStringLiteral("'V'")},
               {QStringLiteral("nuCiclos"), ciclo},
               {QStringLiteral("dtPrimeiraCobertura"), primeira},
               {QStringLiteral("cdSala"), kNULL},
               {QStringLiteral("nuBaia"), kNULL}},
              chaveMatriz);
}

// The result is cleared first, so after a false return it holds no data from an earlier boar. Null
// dates leave their fields at the default, and the caller has to allow for a missing entry or exit
// date.
bool TmrCustomSQL::RetornaPresencaReprodutor(TvdQuery& query, const QString& cdReprodutor, TPresencaReprodutor& r) {
    r = {};
    AbreTexto(query, {QStringLiteral("SELECT Id1, dtEntrada, dtSaida FROM emrReprodutor WHERE cdReprodutor = ") + CodigoSQL(cdReprodutor)});
    if (query.IsEmpty()) return false;
    r.Id1 = campoTexto(query, "Id1");
    const TvdField entrada = query.FieldByName(QStringLiteral("dtEntrada"));
    const TvdField saida = query.FieldByName(QStringLiteral("dtSaida"));
    if (!entrada.IsNull()) r.dtEntrada = entrada.AsDate();
    if (!saida.IsNull()) r.dtSaida = saida.AsDate();
    query.Close();
    return true;
}

// Fills the list with the statement and runs nothing; whatever the list held before is replaced.
void TmrCustomSQL::RetornaGruposCobertura(QStringList& sql) {
    sql = {QStringLiteral("SELECT cdGrupoCobertura, nmGrupoCobertura, cdEmpresa"), QStringLiteral("FROM emrGrupoCobertura"),
           QStringLiteral("WHERE ") + FiltroEmpresa(), QStringLiteral("ORDER BY nmGrupoCobertura")};
}
