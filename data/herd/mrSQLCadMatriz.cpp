// The registration of a female entering the breeding herd: her row, the covering of a sow
// bought pregnant, the movement of a female from an internal replacement, her exclusion and
// the date proposals of the form.
#include "data/herd/mrCustomSQL.h"

#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "data/herd/LiteraisRebanho.h"

using namespace LiteraisRebanho;

namespace {

// Goes into the SQL text without quotes, so the column becomes a real NULL and not the word. It
// also marks "no value" in the movement codes that AlteraCadastroMatriz compares further down.
const QString kNULL = QStringLiteral("NULL");

// A date that DataInformada rejects is stored as NULL instead of being formatted.
QString dataOuNula(const TmrCustomSQL& s, const QDate& d) { return TmrCustomSQL::DataInformada(d) ? s.getFormatedDate(d) : kNULL; }

// An invalid timestamp falls back to the clock. The clock is read once into t, so the date part
// and the time part belong to the same instant even around midnight.
QString registroOuAgora(const TmrCustomSQL& s, const QDateTime& r) {
    const QDateTime t = r.isValid() ? r : QDateTime::currentDateTime();
    return s.getFormatedDateTimeParts(t.date(), t.time());
}

QString letra(QChar c) { return TextoSQL(QString(c)); }

}  // namespace

// Counts back from hoje to a plausible birth date, then places the entry at selection age after
// that birth. With mating age 220, gestation 114, lactation 21, IDCio 5, selection age 150 and
// ciclo 3 for a tipoFemea other than 2, birth falls 220 + 2 * 140 + 114 = 614 days before hoje and
// entry 464 days before it.
TmrCustomSQL::TDatasPropostasMatriz TmrCustomSQL::PropoeDatasCicloMatriz(const TMetasCadMatriz& m, int tipoFemea, int ciclo,
                                                                         const QDate& hoje) {
    TDatasPropostasMatriz r;
    const int n = ciclo;
    // For tipoFemea 2 one cycle is taken off, but a count of zero is left alone so it does not
    // turn negative. A ciclo of 1 therefore becomes 0 and takes the branch for a female without
    // cycles.
    r.ciclosAjustados = (tipoFemea == 2 && n > 0) ? n - 1 : n;
    // With no cycle behind her she enters today, and the birth is derived from the entry. The
    // distance between the two dates is IdadeSelecaoLeitoa, as it is in the branches below.
    if (r.ciclosAjustados <= 0) {
        r.nascimento = hoje.addDays(-m.IdadeSelecaoLeitoa);
        r.entrada = hoje;
        return r;
    }
    // One cycle means the age at first mating plus one gestation. Beyond that, whole cycles of
    // gestation, lactation and IDCio are added, and the multiplication is done in 64 bits before
    // it reaches addDays.
    if (r.ciclosAjustados == 1)
        r.nascimento = hoje.addDays(-m.IdadeCoberturaLeitoa - m.DiasGestacao);
    else
        r.nascimento = hoje.addDays(-m.IdadeCoberturaLeitoa - qint64(n - 1) * (m.DiasGestacao + m.DiasLactacao + m.IDCio) -
                                    m.DiasGestacao);
    r.entrada = r.nascimento.addDays(m.IdadeSelecaoLeitoa);
    return r;
}

// The checks run in a fixed order and the first one that fails is the answer, so a covering on or
// after the entry is reported as such before the limits in days are looked at. Nothing is read
// from the database.
TmrCustomSQL::TRecusaCoberturaCompra TmrCustomSQL::ValidaCoberturaCompra(const QDate& nascimento, const QDate& entrada,
                                                                         const QDate& cobertura, int minimoNascimento,
                                                                         bool deixandoCobertura) {
    // A missing covering or entry date is not refused here. A caller that requires both dates has
    // to test for them itself.
    if (!cobertura.isValid() || !entrada.isValid()) return TRecusaCoberturaCompra::Nenhuma;
    // The covering must lie strictly before the entry; the same day is refused.
    if (cobertura >= entrada) return TRecusaCoberturaCompra::NaoAnteriorEntrada;
    // The limit itself still passes: a distance of exactly kMaximoDiasCompraGestante days is
    // accepted and one day more is refused.
    if (cobertura.daysTo(entrada) > kMaximoDiasCompraGestante) return TRecusaCoberturaCompra::AcimaDoMaximo;
    // The minimum age is tested only when the caller sets deixandoCobertura and the birth date is
    // known. With a minimum of 200, a covering 199 days after birth is refused and one at 200 days
    // passes.
    if (deixandoCobertura && nascimento.isValid() && nascimento.daysTo(cobertura) < minimoNascimento)
        return TRecusaCoberturaCompra::AbaixoDoMinimo;
    return TRecusaCoberturaCompra::Nenhuma;
}

// Writes her row first, in state 'V', and for a sow bought pregnant then calls
// GravaCoberturaCompra, which turns the state into 'G'. The key comes from the caller.
void TmrCustomSQL::InsereCadastroMatriz(TvdQuery& query, const QString& cdMatriz, const TCadastroMatriz& m) {
    const QString registro = registroOuAgora(*this, m.dtRegistro);
    // CicloEntrada starts equal to nuCiclos; later AlteraCadastroMatriz can change nuCiclos and
    // leave CicloEntrada as it was. dtCobertCompra is filled only for a pregnant purchase, and
    // GravaCoberturaCompra reads it back from this row.
    SQLInsert(query, QStringLiteral("emrMatriz"),
              {{QStringLiteral("cdMatriz"), CodigoSQL(cdMatriz)},
               {QStringLiteral("cdEmpresa"), CodigoSQL(m.cdEmpresa)},
               {QStringLiteral("cdEntidade"), CodigoOuNulo(m.cdEntidade)},
               {QStringLiteral("cdRaca"), CodigoOuNulo(m.cdRaca)},
               {QStringLiteral("Id1"), TextoOuNulo(*this, m.Id1.trimmed())},
               {QStringLiteral("Id2"), TextoOuNulo(*this, m.Id2.trimmed())},
               {QStringLiteral("dtNascimento"), dataOuNula(*this, m.dtNascimento)},
               {QStringLiteral("dtEntrada"), dataOuNula(*this, m.dtEntrada)},
               {QStringLiteral("PesoEntrada"), PositivoOuNulo(*this, m.PesoEntrada)},
               {QStringLiteral("vlCompra"), PositivoOuNulo(*this, m.vlCompra)},
               {QStringLiteral("nuCiclos"), QString::number(m.nuCiclos)},
               {QStringLiteral("CicloEntrada"), QString::number(m.nuCiclos)},
               {QStringLiteral("flEstadoReprodutivo"), QStringLiteral("'V'")},
               {QStringLiteral("flSituacao"), QStringLiteral("'A'")},
               {QStringLiteral("flMaeDeLeite"), QStringLiteral("'N'")},
               {QStringLiteral("flMotivoEntrada"), letra(m.flMotivoEntrada)},
               {QStringLiteral("cdNota"), CodigoOuNulo(m.cdNota)},
               {QStringLiteral("dtRegistro"), registro},
               {QStringLiteral("Obs"), TextoOuNulo(*this, m.Obs.trimmed())},
               {QStringLiteral("flCompraGestante"), m.compraGestante ? QStringLiteral("'S'") : QStringLiteral("'N'")},
               {QStringLiteral("dtCobertCompra"), m.compraGestante ? dataOuNula(*this, m.dtCobertCompra) : kNULL},
               {QStringLiteral("cdSala"), CodigoOuNulo(m.cdSala)},
               {QStringLiteral("nuBaia"), TextoOuNulo(*this, m.nuBaia.trimmed())}});
    // This has to follow the insert, because the covering's last step updates the emrMatriz row
    // and takes a date from it.
    if (m.compraGestante)
        GravaCoberturaCompra(query, m.cdEmpresa, cdMatriz, m.nuCiclos, m.dtCobertCompra, m.dtEntrada,
                             m.dtRegistro.isValid() ? m.dtRegistro : QDateTime::currentDateTime());
}

// Records the covering that took place before the purchase as one emrCobertura row with one
// emrMonta row, both without a boar, and marks the sow as gestating. Her row must already exist
// with dtCobertCompra written. An earlier purchase covering is not replaced here, so
// AlteraCadastroMatriz removes it first.
void TmrCustomSQL::GravaCoberturaCompra(TvdQuery& query, const QString& cdEmpresa, const QString& cdMatriz, int ciclo,
                                        const QDate& cobertura, const QDate& entrada, const QDateTime& registro) {
    // One above the highest key in the table: with 41 as the highest the new covering is 42. The
    // same text is used again below to tie the mount to it.
    const QString cdCobertura = QString::number(GetMaxField(query, QStringLiteral("emrCobertura"), QStringLiteral("cdCobertura")) + 1);
    const QString data = dataOuNula(*this, cobertura), quando = registroOuAgora(*this, registro);
    // Days from covering to entry, shown in the note: a covering on 1 March with entry on 31 March
    // gives 30. If either date is missing the note shows 0.
    const int dias = (cobertura.isValid() && entrada.isValid()) ? int(cobertura.daysTo(entrada)) : 0;
    // The title is translated before it is put in capitals, since the lookup uses the untranslated
    // text. The word for days keeps its own case, as in "COMPRA DE GESTANTE (30 dias)".
    const QString obs = Traduz(QStringLiteral("COMPRA DE GESTANTE")).toUpper() + QStringLiteral(" (") + QString::number(dias) +
                        QLatin1Char(' ') + Traduz(QStringLiteral("dias")) + QLatin1Char(')');
    // flCompraGestante 'S' is what sets this covering apart later: ExcluiCoberturaCompra finds it
    // by that flag, and EventoAntesDaEntrada leaves it out of its date check.
    SQLInsert(query, QStringLiteral("emrCobertura"),
              {{QStringLiteral("cdCobertura"), cdCobertura},
               {QStringLiteral("cdEmpresa"), CodigoSQL(cdEmpresa)},
               {QStringLiteral("cdMatriz"), CodigoSQL(cdMatriz)},
               {QStringLiteral("Ciclo"), QString::number(ciclo)},
               {QStringLiteral("cdReprodutor"), kNULL},
               {QStringLiteral("cdFuncionario"), kNULL},
               {QStringLiteral("dtRegistro"), quando},
               {QStringLiteral("dtCobertura"), data},
               {QStringLiteral("horaCobertura"), kNULL},
               {QStringLiteral("flMaeDeLeite"), QStringLiteral("'N'")},
               {QStringLiteral("IDCobertura"), QStringLiteral("0")},
               {QStringLiteral("PesoMatriz"), kNULL},
               {QStringLiteral("EspessuraToucinhoMatriz"), kNULL},
               {QStringLiteral("ScoreCorporal"), kNULL},
               {QStringLiteral("flInseminacao"), QStringLiteral("'S'")},
               {QStringLiteral("Obs"), TextoSQL(obs)},
               {QStringLiteral("flCobertaNaLactacao"), QStringLiteral("'N'")},
               {QStringLiteral("cdSala"), kNULL},
               {QStringLiteral("nuBaia"), kNULL},
               {QStringLiteral("flCompraGestante"), QStringLiteral("'S'")}});
    const QString cdMonta = QString::number(GetMaxField(query, QStringLiteral("emrMonta"), QStringLiteral("cdMonta")) + 1);
    // The covering's single mount, numbered 1, with the same date and registration time as the
    // covering. ExcluiCoberturaCompra reaches it through cdCobertura.
    SQLInsert(query, QStringLiteral("emrMonta"),
              {{QStringLiteral("cdMonta"), cdMonta},
               {QStringLiteral("cdCobertura"), cdCobertura},
               {QStringLiteral("cdReprodutor"), kNULL},
               {QStringLiteral("cdFuncionario"), kNULL},
               {QStringLiteral("dtMonta"), data},
               {QStringLiteral("horaMonta"), kNULL},
               {QStringLiteral("flInseminacao"), QStringLiteral("'S'")},
               {QStringLiteral("nuMonta"), QStringLiteral("1")},
               {QStringLiteral("dtRegistro"), quando},
               {QStringLiteral("cdEmpresa"), CodigoSQL(cdEmpresa)}});
    // dtPrimeiraCobertura receives a column name and not a value, so the database copies
    // dtCobertCompra from the sow's own row. If that column were not written before this call, an
    // outdated date or NULL would be copied.
    SQLUpdate(query, QStringLiteral("emrMatriz"),
              {{QStringLiteral("dtPrimeiraCobertura"), QStringLiteral("dtCobertCompra")},
               {QStringLiteral("flEstadoReprodutivo"), QStringLiteral("'G'")}},
              {{QStringLiteral("cdMatriz"), CodigoSQL(cdMatriz)}});
}

// Removes the purchase coverings and their mounts, but leaves the sow's reproductive state and
// dates as they are. Coverings recorded in the herd do not carry the flag and stay.
void TmrCustomSQL::ExcluiCoberturaCompra(TvdQuery& query, const QString& cdMatriz) {
    AbreTexto(query, {QStringLiteral("SELECT cdCobertura FROM emrCobertura"),
                      QStringLiteral("WHERE cdMatriz = ") + CodigoSQL(cdMatriz), QStringLiteral("AND flCompraGestante = 'S'")});
    // The keys are collected before anything is deleted because the deletes run on the same query
    // object and would disturb the rows being walked.
    QStringList chaves;
    for (query.First(); !query.Eof(); query.Next()) chaves << QString::number(query.FieldByName(QStringLiteral("cdCobertura")).AsInteger());
    query.Close();
    for (const QString& c : chaves) {
        // Mounts go before their covering, because they refer to it by key.
        SQLDelete(query, QStringLiteral("emrMonta"), {{QStringLiteral("cdCobertura"), c}});
        SQLDelete(query, QStringLiteral("emrCobertura"), {{QStringLiteral("cdCobertura"), c}});
    }
}

// Saves the form's changes to her row, optionally rewrites the purchase covering, and then brings
// the replacement movement into line if she came from one of the farm's lots. The result is true
// when there is no movement or lot to check; otherwise it is the answer of VerificaEstoqueLote,
// given after the data has been written.
bool TmrCustomSQL::AlteraCadastroMatriz(TvdQuery& query, const QString& cdMatriz, const TCadastroMatriz& m, bool cicloAlterado,
                                        bool regravaCobertura) {
    const QString chave = CodigoSQL(cdMatriz);
    // When cicloAlterado is false, CicloEntrada is assigned to itself and so keeps its value while
    // nuCiclos still changes. The company and the registration time are not touched, and
    // dtCobertCompra is cleared for a female not bought pregnant.
    SQLUpdate(query, QStringLiteral("emrMatriz"),
              {{QStringLiteral("cdEntidade"), CodigoOuNulo(m.cdEntidade)},
               {QStringLiteral("cdRaca"), CodigoOuNulo(m.cdRaca)},
               {QStringLiteral("Id1"), TextoOuNulo(*this, m.Id1.trimmed())},
               {QStringLiteral("Id2"), TextoOuNulo(*this, m.Id2.trimmed())},
               {QStringLiteral("dtNascimento"), dataOuNula(*this, m.dtNascimento)},
               {QStringLiteral("dtEntrada"), dataOuNula(*this, m.dtEntrada)},
               {QStringLiteral("PesoEntrada"), PositivoOuNulo(*this, m.PesoEntrada)},
               {QStringLiteral("vlCompra"), PositivoOuNulo(*this, m.vlCompra)},
               {QStringLiteral("flMotivoEntrada"), letra(m.flMotivoEntrada)},
               {QStringLiteral("nuCiclos"), QString::number(m.nuCiclos)},
               {QStringLiteral("CicloEntrada"), cicloAlterado ? QString::number(m.nuCiclos) : QStringLiteral("CicloEntrada")},
               {QStringLiteral("cdNota"), CodigoOuNulo(m.cdNota)},
               {QStringLiteral("Obs"), TextoOuNulo(*this, m.Obs.trimmed())},
               {QStringLiteral("dtCobertCompra"), m.compraGestante ? dataOuNula(*this, m.dtCobertCompra) : kNULL},
               {QStringLiteral("cdSala"), CodigoOuNulo(m.cdSala)},
               {QStringLiteral("nuBaia"), TextoOuNulo(*this, m.nuBaia.trimmed())}},
              {{QStringLiteral("cdMatriz"), chave}});
    // The old covering goes before the new one is written, otherwise she would have two. The block
    // must also stay below the update above, since GravaCoberturaCompra copies the dtCobertCompra
    // just stored there. Rewriting also puts her state back to 'G'.
    if (m.compraGestante && regravaCobertura) {
        ExcluiCoberturaCompra(query, cdMatriz);
        GravaCoberturaCompra(query, m.cdEmpresa, cdMatriz, m.nuCiclos, m.dtCobertCompra, m.dtEntrada,
                             m.dtRegistro.isValid() ? m.dtRegistro : QDateTime::currentDateTime());
    }

    // a female from one of the farm's lots takes her replacement movement along
    AbreTexto(query, {QStringLiteral("SELECT cdEntidade, cdMovAnimais FROM emrMatriz WHERE cdMatriz = ") + chave});
    // Read after the update, so cdEntidade is the value just saved. Entity 0 together with a
    // linked movement marks an internal replacement; a NULL entity is tested separately so that it
    // is not taken for 0.
    const bool interna = !query.IsEmpty() && !query.FieldByName(QStringLiteral("cdEntidade")).IsNull() &&
                         query.FieldByName(QStringLiteral("cdEntidade")).AsInteger() == 0 &&
                         !query.FieldByName(QStringLiteral("cdMovAnimais")).IsNull();
    const QString cdMov = interna ? QString::number(query.FieldByName(QStringLiteral("cdMovAnimais")).AsInteger()) : QString();
    query.Close();
    // When RetornaMovimentoReposicao succeeds, the query stays open on the movement, and the
    // fields below are read from it.
    if (!interna || !RetornaMovimentoReposicao(query, cdMov)) return true;
    // Turns NULL or blank into the text NULL, the form in which the movement carries a missing
    // code.
    const auto codigo = [&](const char* campo) {
        const TvdField f = query.FieldByName(QString::fromLatin1(campo));
        const QString v = f.IsNull() ? QString() : f.AsString().trimmed();
        return v.isEmpty() ? kNULL : v;
    };
    TMovimentoAnimais mov;
    mov.flTipo = QStringLiteral("M");
    mov.cdLote = codigo("cdLote");
    mov.cdFase = codigo("cdFase");
    mov.cdSalaLote = codigo("cdSalaLote");
    mov.dtMovimentacao = m.dtEntrada;
    mov.dtNascimento = m.dtNascimento;
    mov.qtAnimais = 1;
    // Without a positive weight, mov.Peso is left at whatever TMovimentoAnimais starts with.
    if (m.PesoEntrada > 0) mov.Peso = m.PesoEntrada;
    mov.cdEntidade = m.cdEntidade.trimmed().isEmpty() ? kNULL : m.cdEntidade.trimmed();
    // Closed only now, after the last field has been read and before the same query runs the
    // update.
    query.Close();
    AtualizaMovimentoAnimais(query, cdMov, mov);
    // Without a lot there is no stock to verify, so the change counts as successful.
    if (mov.cdLote == kNULL) return true;
    // The text NULL is turned back into an empty string here, because these codes are passed as
    // plain arguments and not as SQL values.
    return VerificaEstoqueLote(query, mov.cdLote, mov.cdFase == kNULL ? QString() : mov.cdFase,
                               mov.cdSalaLote == kNULL ? QString() : mov.cdSalaLote, false);
}

// Clears what hangs on a female who is being excluded: purchase coverings, vaccine entries and
// card groups are deleted, while saved filters merely lose their reference to her. Her emrMatriz
// row is not deleted here.
void TmrCustomSQL::ExcluiDependentesMatriz(TvdQuery& query, const QString& cdEmpresa, const QString& cdMatriz) {
    const QString chave = CodigoSQL(cdMatriz);
    ExcluiCoberturaCompra(query, cdMatriz);
    SQLDelete(query, QStringLiteral("emrLancamentoVacinaAnimal"), {{QStringLiteral("cdMatriz"), chave}});
    SQLDelete(query, QStringLiteral("emrGrupoFichaMatriz"), {{QStringLiteral("cdMatriz"), chave}});
    // An empty or non-numeric key converts to 0 and skips this step, so filters are changed only
    // for a real positive key.
    if (cdMatriz.trimmed().toLongLong() > 0)
        SQLUpdate(query, QStringLiteral("emrFiltro"), {{QStringLiteral("cdMatriz"), kNULL}},
                  {{QStringLiteral("cdEmpresa"), CodigoSQL(cdEmpresa)}, {QStringLiteral("cdMatriz"), chave}});
}

// Tells why an entry date cannot be accepted: the first step whose earliest event lies before the
// date gives the reason, in the order covering, occurrence, sale. An empty result means no
// conflict.
QString TmrCustomSQL::EventoAntesDaEntrada(TvdQuery& query, const QString& cdMatriz, const QDate& entrada) {
    const QString chave = CodigoSQL(cdMatriz);
    struct TPasso {
        QString sql, motivo;
    };
    // The covering of a pregnant purchase lies before her entry by nature, so it is left out;
    // counting it would refuse her own entry date. COALESCE makes coverings with a NULL flag count
    // as ordinary ones.
    const TPasso passos[] = {
        {QStringLiteral("SELECT MIN(dtCobertura) AS Data FROM emrCobertura WHERE cdMatriz = ") + chave +
             QStringLiteral(" AND COALESCE(flCompraGestante, 'N') = 'N'"),
         QStringLiteral("já possui Cobertura(s)")},
        {QStringLiteral("SELECT MIN(dtOcorrencia) AS Data FROM emrOcorrencia WHERE cdMatriz = ") + chave +
             QStringLiteral(" AND flAnimal = 'M'"),
         QStringLiteral("já possui Ocorrência(s)")},
        {QStringLiteral("SELECT MIN(dtVenda) AS Data FROM emrVenda WHERE cdMatriz = ") + chave + QStringLiteral(" AND flAnimal = 'M'"),
         QStringLiteral("já foi vendida")},
    };
    for (const TPasso& p : passos) {
        AbreTexto(query, {p.sql});
        // MIN without matching rows still returns one row holding NULL, which becomes an invalid
        // date and passes the test below.
        const TvdField f = query.FieldByName(QStringLiteral("Data"));
        const QDate d = f.IsNull() ? QDate() : f.AsDate();
        query.Close();
        // An event on the entry day itself is allowed. For an entry on 10 May, a first covering on
        // 9 May gives the reason and one on 10 May does not.
        if (d.isValid() && entrada.isValid() && d < entrada) return p.motivo;
    }
    return {};
}

// Accepts a difference of up to two days either way, but within the same month. 28 and 30 January
// agree, while 31 January and 1 February do not, though they are one day apart. A missing date
// counts as agreement.
bool TmrCustomSQL::EntradaConfereComDataNota(const QDate& entrada, const QDate& dataNota) {
    if (!entrada.isValid() || !dataNota.isValid()) return true;
    return qAbs(entrada.daysTo(dataNota)) <= 2 && entrada.year() == dataNota.year() && entrada.month() == dataNota.month();
}
