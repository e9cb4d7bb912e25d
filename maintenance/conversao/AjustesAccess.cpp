/*
 * Describes repairs to an Access database held in memory and runs them. Each builder returns a
 * TComandoJet that pairs the text of an SQL statement with a function having the matching effect
 * on TBaseAccess; the text itself is not executed here. AjustesComuns, AjustesEdicao10 and
 * AjustesEdicao12 gather such commands in lists, and their order counts because each command sees
 * the rows left by the ones before it. ExecutaAjustes runs a list, and ExecutaAjustesTransacao
 * also puts the starting state back when a command fails. Values are compared through ChaveJet and
 * Satisfaz, which follow Jet's treatment of numbers, letter case and nulls.
 */
#include "maintenance/conversao/AjustesAccess.h"

#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"

#include <QDateTime>
#include <QSet>
#include <QTimeZone>
#include <optional>

namespace {
using TValores = QList<QPair<QString, QVariant>>;

// Jet compares numbers (and yes/no and date-time values, which it keeps as numbers) as numbers.
std::optional<double> NumeroJet(const QVariant& v) {
    switch (v.typeId()) {
    // Jet keeps True as -1, so a yes/no field matches the number -1 and not 1.
    case QMetaType::Bool: return v.toBool() ? -1.0 : 0.0;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return v.toDouble();
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // Days with the time of day as the fraction, the form in which Jet keeps dates.
        return DiaSerial(dt.date(), dt.time());
    }
    case QMetaType::QString: {
        bool ok = false;
        // A text that reads as a number is compared as one, so "12" equals 12. The conversion
        // expects a decimal point: "12,5" stays a text.
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok) return d;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

// The value as a join compares it: numbers by value, texts without regard to case.
QString ChaveJet(const QVariant& v) {
    // The letter in front keeps numbers and texts apart, and 17 significant digits are enough to
    // tell any two doubles apart. 5, 5.0 and "5" all give "n5"; "abc" gives "tABC".
    if (const auto n = NumeroJet(v)) return QStringLiteral("n") + QString::number(*n, 'g', 17);
    return QStringLiteral("t") + v.toString().toUpper();
}

// Covers an unset cell as well as a typed null. The functions below write NULL as a default
// QVariant, which this recognises.
bool Nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// "campo = valor" of a WHERE; a null constant means IS NULL.
bool Satisfaz(const QVariant& valorLinha, const QVariant& constante) {
    if (Nulo(constante)) return Nulo(valorLinha);
    // As in SQL, a null in the row equals no constant, so such a row is not picked.
    if (Nulo(valorLinha)) return false;
    return ChaveJet(valorLinha) == ChaveJet(constante);
}

// A constant stored in a field, converted as Jet converts it ('08:00' into a date-time field is a time of day).
QVariant ValorParaCampo(TTipoCampoJet tipo, const QVariant& constante) {
    if (Nulo(constante)) return {};
    if (tipo == TTipoCampoJet::DataHora && constante.typeId() == QMetaType::QString) {
        // Only the form HH:mm is accepted, and anything else raises an error instead of storing an
        // empty date.
        const QTime hora = QTime::fromString(constante.toString(), QStringLiteral("HH:mm"));
        if (!hora.isValid()) throw EvdErro(QStringLiteral("Valor de data inválido: ") + constante.toString());
        // 30 December 1899 is day zero for Jet, so the value is a time of day alone: 08:00 is a
        // third of a day. UTC keeps local clock changes out of it.
        return QDateTime(QDate(1899, 12, 30), hora, Qt::UTC);
    }
    // A date-time field given something other than text, and a type not listed here, take the
    // constant as it is.
    switch (tipo) {
    case TTipoCampoJet::Texto:
    case TTipoCampoJet::Memo: return constante.toString();
    case TTipoCampoJet::Byte:
    case TTipoCampoJet::Inteiro:
    case TTipoCampoJet::InteiroLongo: return constante.toLongLong();
    case TTipoCampoJet::Simples:
    case TTipoCampoJet::Duplo: return constante.toDouble();
    default: return constante;
    }
}

// Begins with " and" because it is appended to a WHERE already open, in which the child table has
// the alias V; Jet ignores letter case in names.
QString TextoCondicao(const TCondicaoJet& c) {
    return c.Vazia() ? QString() : QStringLiteral(" and v.%1 = %2").arg(c.campo, LiteralJet(c.valor));
}

// What the search for orphans needs: the child's table and field, the parent's, and an optional
// further test on the child. It is held by value, so each command keeps its own copy until it
// runs.
struct TOrfao {
    QString tabela, campo, tabelaPai, campoPai;
    TCondicaoJet condicao;
    // A NOT IN over a parent column holding a NULL is never true: nothing is an orphan.
    bool nuloNoPaiAnulaTudo = false;
};

// Rows of the child that a LEFT JOIN finds no parent for, as Jet's WHERE picks them.
QList<int> LinhasOrfas(TBaseAccess& base, const TOrfao& o) {
    TTabelaAccess& pai = base.Tabela(o.tabelaPai);
    const int iPai = pai.ExigeCampo(o.campoPai);
    // The parent's keys go into a set once, so each child row costs one look-up instead of a walk
    // through the parent table.
    QSet<QString> chaves;
    bool nuloNoPai = false;
    for (const TLinhaAccess& l : pai.linhas) {
        // A null key can't be anyone's parent; it is only remembered for the NOT IN rule.
        if (Nulo(l[iPai])) nuloNoPai = true;
        else chaves.insert(ChaveJet(l[iPai]));
    }
    TTabelaAccess& filha = base.Tabela(o.tabela);
    const int i = filha.ExigeCampo(o.campo);
    const int iCond = o.condicao.Vazia() ? -1 : filha.ExigeCampo(o.condicao.campo);
    QList<int> orfas;
    if (o.nuloNoPaiAnulaTudo && nuloNoPai) return orfas;
    for (int r = 0; r < filha.linhas.size(); ++r) {
        const TLinhaAccess& l = filha.linhas[r];
        // A null reference points to nothing and is no orphan. The others are looked up by their
        // Jet key, so "12" in the child finds 12 in the parent.
        if (Nulo(l[i]) || chaves.contains(ChaveJet(l[i]))) continue;
        if (iCond >= 0 && !Satisfaz(l[iCond], o.condicao.valor)) continue;
        // Indexes come out in ascending order, which ExcluiOrfaos relies on when it removes the
        // rows.
        orfas << r;
    }
    return orfas;
}

// The rows stay and only the reference becomes null. Orphans are looked for when the command runs,
// not when it is built, so the work of earlier commands counts.
TComandoJet Anula(const QString& texto, const TOrfao& o) {
    return {texto, false, [o](TBaseAccess& base) {
                const QList<int> orfas = LinhasOrfas(base, o);
                TTabelaAccess& t = base.Tabela(o.tabela);
                const int i = t.ExigeCampo(o.campo);
                for (int r : orfas) t.linhas[r][i] = QVariant();
            }};
}
}  // namespace

// For the statement's text and for messages; the effects work on the QVariant itself.
QString LiteralJet(const QVariant& valor) {
    if (Nulo(valor)) return QStringLiteral("NULL");
    if (valor.typeId() == QMetaType::QString) return TextoSQL(valor.toString());
    return valor.toString();
}

TComandoJet ExcluiOrfaos(const QString& tabela, const QString& campo, const QString& tabelaPai, const QString& campoPai,
                         const TCondicaoJet& condicao) {
    // With no parent field named, the parent is searched by the child's field name.
    const TOrfao o{tabela, campo, tabelaPai, campoPai.isEmpty() ? campo : campoPai, condicao};
    const QString texto = QStringLiteral("DELETE V.* FROM %1 as V LEFT JOIN %2 as P on V.%3 = P.%4 WHERE V.%3 is not null "
                                         "AND P.%4 is null")
                              .arg(tabela, tabelaPai, campo, o.campoPai) +
                          TextoCondicao(condicao);
    return {texto, false, [o](TBaseAccess& base) {
                const QList<int> orfas = LinhasOrfas(base, o);
                TTabelaAccess& t = base.Tabela(o.tabela);
                // From the last index to the first: with orphans 2 and 5, removing 2 first would
                // move row 5 to 4 and the wrong row would go.
                for (auto r = orfas.crbegin(); r != orfas.crend(); ++r) t.linhas.removeAt(*r);
            }};
}

TComandoJet AnulaOrfaos(const QString& tabela, const QString& campo, const QString& tabelaPai, const QString& campoPai,
                        const TCondicaoJet& condicao) {
    // The same parent-field rule as in ExcluiOrfaos, but the reference is cleared and the row
    // kept.
    const TOrfao o{tabela, campo, tabelaPai, campoPai.isEmpty() ? campo : campoPai, condicao};
    return Anula(QStringLiteral("UPDATE %1 as V LEFT JOIN %2 as P on V.%3 = P.%4 SET V.%3 = null WHERE V.%3 is not null "
                                "AND P.%4 is null")
                         .arg(tabela, tabelaPai, campo, o.campoPai) +
                     TextoCondicao(condicao),
                 o);
}

TComandoJet ExcluiLinhas(const QString& tabela, const TCondicaoJet& condicao) {
    QString texto = QStringLiteral("DELETE FROM ") + tabela;
    // A null value needs IS NULL in the text, since "= NULL" is never true. Without a condition
    // the statement has no WHERE.
    if (!condicao.Vazia())
        texto += Nulo(condicao.valor) ? QStringLiteral(" WHERE %1 IS NULL").arg(condicao.campo)
                                      : QStringLiteral(" WHERE %1 = %2").arg(condicao.campo, LiteralJet(condicao.valor));
    return {texto, false, [tabela, condicao](TBaseAccess& base) {
                TTabelaAccess& t = base.Tabela(tabela);
                // No condition means the whole table, so a caller that wants only some rows must
                // name a field.
                if (condicao.Vazia()) {
                    t.linhas.clear();
                    return;
                }
                const int i = t.ExigeCampo(condicao.campo);
                t.linhas.removeIf([&](const TLinhaAccess& l) { return Satisfaz(l[i], condicao.valor); });
            }};
}

// The condition is not optional here, unlike in ExcluiLinhas: its field is looked up in each case.
TComandoJet AtualizaLinhas(const QString& tabela, const TValores& valores, const TCondicaoJet& condicao) {
    QStringList sets;
    for (const auto& [campo, valor] : valores) sets << campo + QStringLiteral(" = ") + LiteralJet(valor);
    const QString texto = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = %4")
                              .arg(tabela, sets.join(QStringLiteral(", ")), condicao.campo, LiteralJet(condicao.valor));
    return {texto, false, [tabela, valores, condicao](TBaseAccess& base) {
                TTabelaAccess& t = base.Tabela(tabela);
                const int iCond = t.ExigeCampo(condicao.campo);
                // Field positions are settled before the first row changes, so a failed look-up
                // leaves the rows as they were.
                QList<int> indices;
                for (const auto& par : valores) indices << t.ExigeCampo(par.first);
                for (TLinhaAccess& l : t.linhas) {
                    // Tested before the assignments, so a field can stand in both the condition
                    // and the new values: cdComposicao 0 is found and then becomes null.
                    if (!Satisfaz(l[iCond], condicao.valor)) continue;
                    for (int k = 0; k < indices.size(); ++k)
                        l[indices[k]] = ValorParaCampo(t.campos[indices[k]].tipo, valores[k].second);
                }
            }};
}

// The list of values must not be empty, and the key has to come first, because the duplicate test
// uses the first pair.
TComandoJet InsereLinha(const QString& tabela, const TValores& valores) {
    QStringList campos, literais;
    for (const auto& [campo, valor] : valores) {
        campos << campo;
        literais << LiteralJet(valor);
    }
    const QString texto = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(tabela, campos.join(QStringLiteral(", ")), literais.join(QStringLiteral(", ")));
    return {texto, false, [tabela, valores](TBaseAccess& base) {
                TTabelaAccess& t = base.Tabela(tabela);
                // Starts with a null cell for each field of the table; fields not listed stay
                // null.
                TLinhaAccess linha(t.campos.size());
                for (const auto& [campo, valor] : valores) {
                    const int i = t.ExigeCampo(campo);
                    linha[i] = ValorParaCampo(t.campos[i].tipo, valor);
                }
                // The first field is the table's key: Jet refuses a second row with it.
                const int chave = t.ExigeCampo(valores.first().first);
                for (const TLinhaAccess& l : t.linhas)
                    if (Satisfaz(l[chave], linha[chave]))
                        throw EvdErro(QStringLiteral("Valor duplicado na chave de %1: %2").arg(tabela, LiteralJet(linha[chave])));
                t.linhas.append(linha);
            }};
}

// The two flags are separate: palavraColumn changes only the statement's text, while ignoraErro
// lets a run go on if the column isn't there.
TComandoJet RemoveCampo(const QString& tabela, const QString& campo, bool palavraColumn, bool ignoraErro) {
    const QString texto = QStringLiteral("ALTER TABLE %1 DROP %2%3").arg(tabela, palavraColumn ? QStringLiteral("COLUMN ") : QString(), campo);
    return {texto, ignoraErro, [tabela, campo](TBaseAccess& base) {
                TTabelaAccess& t = base.Tabela(tabela);
                const int i = t.ExigeCampo(campo);
                t.campos.removeAt(i);
                // The cell goes from each row along with the definition, because cells are found
                // by the field's position. Leaving them would shift the later columns.
                for (TLinhaAccess& l : t.linhas) l.removeAt(i);
            }};
}

// Only collects the commands; nothing touches a database until the list is run.
std::vector<TComandoJet> AjustesComuns() {
    std::vector<TComandoJet> c;
    // Rows that point nowhere are deleted...
    c.push_back(ExcluiOrfaos("emrMonta", "CDCOBERTURA", "emrCobertura"));
    c.push_back(ExcluiOrfaos("emrExportacaoCentral", "CDEMPRESA", "emrEmpresa"));
    c.push_back(ExcluiOrfaos("efarMovRacao", "CDRACAO", "emrRacao"));
    // Both references are checked, one command each, so a row stays only if its feed and its farm
    // exist.
    c.push_back(ExcluiOrfaos("emrEstoqueMinimoRacao", "CDRACAO", "emrRacao"));
    c.push_back(ExcluiOrfaos("emrEstoqueMinimoRacao", "CDEMPRESA", "emrEmpresa"));
    c.push_back(ExcluiOrfaos("emrEstoqueMinimoVacina", "CDVACINA", "emrVacina"));
    c.push_back(ExcluiOrfaos("efarEstoqueMinimoProduto", "CDPRODUTO", "efarProduto"));
    c.push_back(ExcluiOrfaos("efarEstoqueMinimoProduto", "CDEMPRESA", "emrEmpresa"));
    c.push_back(ExcluiOrfaos("emrEstoqueMinimoMaterial", "CDMATERIAL", "emrMaterial"));
    c.push_back(ExcluiOrfaos("emrPlanilhaTrabalho", "CDEMPRESA", "emrEmpresa"));
    c.push_back(ExcluiOrfaos("emrContaRateioFase", "CDEMPRESA", "emrEmpresa"));
    c.push_back(ExcluiOrfaos("emrLancamentoVacinaAnimal", "CDMATRIZ", "emrMatriz"));
    c.push_back(ExcluiOrfaos("evdAcessoUsuario", "CDUSUARIO", "evdUsuario"));
    c.push_back(ExcluiOrfaos("emrCausaOcorrencia", "CDCAUSA", "emrCausa"));
    // only the opening-stock rows of a vaccine that no longer exists
    c.push_back(ExcluiOrfaos("emrLancamentoVacina", "CDVACINA", "emrVacina", {}, {"flTipoLancamento", QStringLiteral("S")}));
    // ...and references that point nowhere are cut.
    c.push_back(AnulaOrfaos("emrOcorrencia", "CDTIPOOCORRENCIA", "emrTipoOcorrencia"));
    c.push_back(AnulaOrfaos("emrOcorrencia", "CDCAUSA", "emrCausa"));
    c.push_back(AnulaOrfaos("emrMovAnimais", "CDCAUSA", "emrCausa"));
    c.push_back(AnulaOrfaos("emrMovAnimais", "CDENTIDADE", "evdEntidade"));
    c.push_back(AnulaOrfaos("emrLancamentoMaterial", "CDENTIDADE", "evdEntidade"));
    c.push_back(AnulaOrfaos("emrLancamentoMaterial", "CDNOTA", "evdNota"));
    c.push_back(AnulaOrfaos("emrLancamentoVacina", "CDENTIDADE", "evdEntidade"));
    c.push_back(AnulaOrfaos("efarMovProduto", "CDPRODUTO", "efarProduto"));
    c.push_back(AnulaOrfaos("emrVenda", "CDCAUSA", "emrCausa"));
    c.push_back(AnulaOrfaos("emrVenda", "CDOCORRENCIA", "emrOcorrencia"));
    c.push_back(AnulaOrfaos("emrChecagensGranja", "CDEMPRESA", "emrEmpresa"));
    c.push_back(AnulaOrfaos("emrMetaSuino", "CDEMPRESA", "emrEmpresa"));
    c.push_back(AnulaOrfaos("emrLancamentoMaterial", "CDNOTA", "evdNota"));
    c.push_back(AnulaOrfaos("evdEntidade", "CDMUNICIPIO", "evdMunicipio"));
    c.push_back(AnulaOrfaos("emrMatriz", "CDENTIDADE", "evdEntidade"));
    c.push_back(AnulaOrfaos("evdNota", "CDENTIDADE", "evdEntidade"));
    c.push_back(AnulaOrfaos("evdMovFinanceira", "CDENTIDADE", "evdEntidade"));
    c.push_back(AnulaOrfaos("emrPercentualVenda", "CDEMPRESA", "emrEmpresa"));
    c.push_back(AnulaOrfaos("emrReprodutor", "CDENTIDADE", "evdEntidade"));
    // Only where nothing was weaned: a row with another nuDesmamado keeps its reference even if
    // the movement is missing. The next command does the same for nuVivo.
    c.push_back(AnulaOrfaos("emrDesmame", "CDMOVANIMAIS", "emrMovAnimais", {}, {"nuDesmamado", 0}));
    c.push_back(AnulaOrfaos("emrParto", "CDMOVANIMAIS", "emrMovAnimais", {}, {"nuVivo", 0}));
    // The parent's field is named because it differs from the child's: destination and origin are
    // both looked up in CDPARTO.
    c.push_back(AnulaOrfaos("emrMovMaternidade", "CDPARTODESTINO", "emrParto", "CDPARTO"));
    c.push_back(AnulaOrfaos("emrMovMaternidade", "CDPARTOORIGEM", "emrParto", "CDPARTO"));
    c.push_back(AnulaOrfaos("emrMovAnimais", "CDGRANJA", "emrEmpresa", "CDEMPRESA"));
    c.push_back(AnulaOrfaos("emrMovAnimais", "CDLOTE2", "emrLote", "CDLOTE"));
    // The sheet groups are not carried over; old columns go if they are there.
    for (const char* t : {"emrGrupoFichaMatriz", "emrGrupoFormularioMarra"}) {
        TComandoJet e = ExcluiLinhas(t);
        // ExcluiLinhas returns commands whose errors count, so the flag is set afterwards for
        // tables that may be absent.
        e.ignoraErro = true;
        c.push_back(std::move(e));
    }
    c.push_back(RemoveCampo("evdEntidade", "CDGRANJAQUENDA", false, true));
    c.push_back(RemoveCampo("emrCausa", "CDCAUSAAUX", false, true));
    // A field with a null value is still a condition: only the notes whose CDNOTA is null go, not
    // the whole table.
    TComandoJet notaSemChave = ExcluiLinhas("evdNota", {"CDNOTA", QVariant()});
    notaSemChave.ignoraErro = true;
    c.push_back(std::move(notaSemChave));
    // Not marked ignoraErro, so a failure here stops the run, unlike the same deletion in evdNota.
    c.push_back(ExcluiLinhas("EVDLOG", {"CDLOG", QVariant()}));
    return c;
}

std::vector<TComandoJet> AjustesEdicao10() {
    std::vector<TComandoJet> c;
    c.push_back(RemoveCampo("emrCobertura", "flConfig", true, true));
    c.push_back(RemoveCampo("emrCobertura", "cicloAux", true, true));
    c.push_back(RemoveCampo("emrCausa", "cdCausaNovo", true, true));
    c.push_back(AtualizaLinhas("efarFiltroOperacoes",
                               {{"cdEmpresa", QVariant()}, {"cdProduto", QVariant()}, {"cdRacao", QVariant()}, {"cdEntidade", QVariant()}},
                               {"cdFiltroOperacoes", 0}));
    c.push_back(RemoveCampo("emrLancamentoMistura", "cdOrdemEntrega", true, true));
    // Zero stands for no composition in these rows and becomes a real null.
    c.push_back(AtualizaLinhas("efarMovRacao", {{"cdComposicao", QVariant()}}, {"cdComposicao", 0}));
    // the placeholder note that entries without a note point to
    c.push_back(InsereLinha("evdNota", {{"cdNota", -1}, {"cdEmpresa", 0}}));
    // Matches a stored time whose serial value is 0, which is midnight on day zero, and sets it to
    // 08:00. A null time isn't equal to 0 and stays null.
    c.push_back(AtualizaLinhas("emrCobertura", {{"horacobertura", QStringLiteral("08:00")}}, {"horacobertura", 0}));
    c.push_back(AtualizaLinhas("emrMonta", {{"horamonta", QStringLiteral("08:00")}}, {"horamonta", 0}));
    for (const char* t : {"emrMovAnimais", "emrParto", "emrMonta", "emrCobertura", "emrDesmame"})
        c.push_back(AnulaOrfaos(t, "cdFuncionario", "emrFuncionario"));
    c.push_back(ExcluiOrfaos("emrFuncionarioRateioFase", "cdFuncionario", "emrFuncionario"));
    for (const char* t : {"emrCobertura", "emrParto", "emrDesmame", "emrMatriz"}) c.push_back(AnulaOrfaos(t, "cdSala", "emrSala"));
    c.push_back(ExcluiLinhas("emrHistoricoLote", {"cdFase", 8}));
    c.push_back(ExcluiOrfaos("emrHistoricoLote", "cdLote", "emrLote"));
    c.push_back(AnulaOrfaos("emrDesmame", "cdLote", "emrLote"));
    // Comes before the log commands below: compositions deleted here leave log rows without a
    // parent, which those commands then find.
    c.push_back(ExcluiOrfaos("efarComposicao", "cdMistura", "emrMistura"));
    c.push_back(ExcluiOrfaos("emrFormulaMistura", "cdMistura", "emrMistura"));
    // A log row needs both its old and its new composition, so losing either one deletes it.
    c.push_back(ExcluiOrfaos("emrLogAlteracaoRacaoMistura", "CDCOMPOSICAOOLD", "efarComposicao", "CDCOMPOSICAO"));
    c.push_back(ExcluiOrfaos("emrLogAlteracaoRacaoMistura", "CDCOMPOSICAONEW", "efarComposicao", "CDCOMPOSICAO"));
    c.push_back(AnulaOrfaos("efarComposicao", "cdUsuario", "evdUsuario"));
    for (const char* t : {"emrRelatorioFavoritos", "emrPainelGrafico", "emrPainelPeriodo"})
        c.push_back(ExcluiOrfaos(t, "cdUsuario", "evdUsuario"));
    return c;
}

std::vector<TComandoJet> AjustesEdicao12() {
    std::vector<TComandoJet> c;
    TComandoJet fase = InsereLinha("emrFase", {{"cdfase", 8}, {"nmfase", QStringLiteral("Avaliação")}});
    // The text shows the check and the insert as two statements; the effect below does both in one
    // function.
    fase.texto = QStringLiteral("SELECT CDFASE FROM EMRFASE WHERE CDFASE = 8; ") + fase.texto;
    // The insert is copied into the new function before the assignment replaces it. If phase 8 is
    // already there, nothing happens; the plain insert would raise the duplicate key error.
    fase.efeito = [insere = fase.efeito](TBaseAccess& base) {
        const TTabelaAccess& t = base.Tabela(QStringLiteral("emrFase"));
        const int i = t.ExigeCampo(QStringLiteral("cdfase"));
        for (const TLinhaAccess& l : t.linhas)
            if (Satisfaz(l[i], 8)) return;
        insere(base);
    };
    c.push_back(std::move(fase));
    // The last value switches on the NOT IN rule to agree with the statement's text: a single null
    // cdFuncionario in emrFuncionario means that no inspection is changed.
    TOrfao inspetor{"emrInspecaoMULT", "cdFuncionario", "emrFuncionario", "cdFuncionario", {}, true};
    c.push_back(Anula(QStringLiteral("UPDATE emrInspecaoMULT SET cdFuncionario = NULL WHERE cdFuncionario NOT IN (SELECT "
                                     "F.cdFuncionario FROM emrFuncionario as F) AND cdFuncionario IS NOT NULL"),
                      inspetor));
    c.push_back(AtualizaLinhas("emrParto", {{"cdHistLoteAssuvel", QVariant()}}, {"cdHistLoteAssuvel", 0}));
    for (const char* t : {"emrInspecaoMult", "emrTransfFaseLeitaoMult", "emrTransfLoteLeitaoMult", "emrMovMaternidadeMult",
                          "emrMorteLeitaoMult", "emrVendaLeitaoMult", "emrCompraLeitaoMult"})
        c.push_back(ExcluiOrfaos(t, "cdLeitao", "emrLeitaoMult"));
    // These tables need an existing animal movement as well as the piglet; emrInspecaoMult and
    // emrMovMaternidadeMult are checked for the piglet only.
    for (const char* t : {"emrTransfFaseLeitaoMult", "emrTransfLoteLeitaoMult", "emrMorteLeitaoMult", "emrVendaLeitaoMult",
                          "emrCompraLeitaoMult"})
        c.push_back(ExcluiOrfaos(t, "cdMovAnimais", "emrMovAnimais"));
    // Also removes the animal rows of vaccine entries that AjustesComuns deleted, if that list ran
    // earlier.
    c.push_back(ExcluiOrfaos("emrLancamentoVacinaAnimal", "cdLancamentoVacina", "emrLancamentoVacina"));
    c.push_back(ExcluiOrfaos("emrLancamentoVacinaAnimal", "cdMatriz", "emrMatriz"));
    return c;
}

// An error in a command without ignoraErro leaves at once: the later commands don't run and the
// earlier ones stay applied.
void ExecutaAjustes(TBaseAccess& base, const std::vector<TComandoJet>& comandos) {
    for (const TComandoJet& c : comandos) {
        if (!c.ignoraErro) {
            c.efeito(base);
            continue;
        }
        // The commands marked here look up their table and field before changing anything, so a
        // failed look-up that is ignored leaves the table whole.
        try {
            c.efeito(base);
        } catch (const std::exception&) {
            // the statement may fail: the column or the rows are already gone
        }
    }
}

void ExecutaAjustesTransacao(TBaseAccess& base, const std::vector<TComandoJet>& comandos) {
    // The state is taken before the first command, so the way back covers the whole list and not
    // only the command that failed.
    const TBaseAccess::TEstado antes = base.Estado();
    try {
        ExecutaAjustes(base, comandos);
    } catch (...) {
        // Catches anything thrown, restores and passes the same exception on. Errors that
        // ExecutaAjustes ignores don't get this far and cause no restore.
        base.Restaura(antes);
        throw;
    }
}
