/*
 * Checks the Jet fixes in two ways: the SQL text their builders give, and what they do to tables
 * held in memory. EstruturaParaAjustes finds the tables and fields the fixes need by running them
 * and reading the refusals. TOrigemAjustes starts from a copy of that empty structure, takes a
 * test's rows and creates the base, which AjustaBanco or ExecutaAjustes then changes in place. The
 * tests read the result back with Coluna, so expected values follow row order.
 */
#include "TabelasAccessTeste.h"
#include "core/util/Excecoes.h"
#include "maintenance/conversao/ConversaoFirebirdController.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace AccessTeste;

namespace {
// A refusal gives a field's name but not its type, so the prefix decides, whatever the case:
// "horacobertura" is a DataHora, "flTipoLancamento" a Texto, "CDCOBERTURA" an InteiroLongo.
TTipoCampoJet TipoPeloNome(const QString& campo) {
    const QString c = campo.toLower();
    if (c.startsWith("hora")) return TTipoCampoJet::DataHora;
    if (c.startsWith("fl") || c.startsWith("nm")) return TTipoCampoJet::Texto;
    return TTipoCampoJet::InteiroLongo;
}

// Every table and field the fixes of an edition read, empty: each refusal of a run names what was missing.
QList<TTabelaAccess> EstruturaParaAjustes(int edicao) {
    // The search runs the fixes again for each missing name, so its result is kept per edition.
    // Callers get a copy and can change it freely.
    static QMap<int, QList<TTabelaAccess>> prontas;
    if (prontas.contains(edicao)) return prontas[edicao];
    QList<TTabelaAccess> tabelas;
    // These patterns must follow the wording of the base's messages: if it changes, the search
    // finds no name and the error goes on to the test.
    static const QRegularExpression semTabela(QStringLiteral("não tem a tabela (\\w+)\\."));
    static const QRegularExpression semCampo(QStringLiteral("A tabela (\\w+) não tem o campo (\\w+)\\."));
    // A round adds at most one missing table or field. The limit ends the search if the same
    // refusal keeps coming back.
    for (int tentativa = 0; tentativa < 1000; ++tentativa) {
        // A new base each round, since the failed attempt may already have run some fixes on the
        // old one.
        auto base = Base(tabelas);
        try {
            TConversaoFirebirdController().AjustaBanco(edicao, *base);
            // Tests of this edition also run the main edition's fixes on the same base, so the
            // structure is complete only when both pass.
            if (edicao == kEdicaoMultiplicador) TConversaoFirebirdController().AjustaBanco(kEdicaoPrincipal, *base);
            prontas[edicao] = tabelas;
            return tabelas;
        } catch (const EvdErro& e) {
            if (const auto m = semTabela.match(e.Mensagem()); m.hasMatch()) {
                // The table starts with no columns; later rounds are refused on its fields and add
                // them one by one.
                tabelas.append(Tabela(m.captured(1).toUtf8().constData(), {}));
                continue;
            }
            const auto m = semCampo.match(e.Mensagem());
            // Any other failure goes up unchanged instead of being taken for missing structure.
            if (!m.hasMatch()) throw;
            for (TTabelaAccess& t : tabelas)
                if (t.nome.compare(m.captured(1), Qt::CaseInsensitive) == 0) t.campos.append({m.captured(2), TipoPeloNome(m.captured(2))});
        }
    }
    throw EvdErro(QStringLiteral("estrutura dos ajustes não convergiu"));
}

// The fixes' tables, with these rows (in the fields given) put into them.
class TOrigemAjustes {
public:
    explicit TOrigemAjustes(int edicao) : m_tabelas(EstruturaParaAjustes(edicao)) {}

    // Fields not given stay null. The row is as wide as the table is now, so a field added by
    // ComCampo must come before the Linha that fills it.
    TOrigemAjustes& Linha(const char* tabela, const QList<QPair<const char*, QVariant>>& valores) {
        TTabelaAccess& t = Procura(tabela);
        TLinhaAccess linha(t.campos.size());
        for (const auto& [campo, valor] : valores) linha[t.ExigeCampo(QString::fromUtf8(campo))] = valor;
        t.linhas.append(linha);
        return *this;
    }
    // Makes a fix that reads this table fail. A later Linha or ComCampo on the same name would
    // bring it back without its columns.
    TOrigemAjustes& Sem(const char* tabela) {
        m_tabelas.removeIf([&](const TTabelaAccess& t) { return t.nome.compare(QLatin1String(tabela), Qt::CaseInsensitive) == 0; });
        return *this;
    }
    TOrigemAjustes& ComCampo(const char* tabela, const char* campo, TTipoCampoJet tipo) {
        TTabelaAccess& t = Procura(tabela);
        // A field that is already there keeps its type, and `tipo` is ignored.
        if (t.IndiceCampo(QString::fromUtf8(campo)) < 0) {
            t.campos.append({QString::fromUtf8(campo), tipo});
            // Rows already put in grow by a null cell, so each stays as wide as the column list.
            for (TLinhaAccess& l : t.linhas) l.append(QVariant());
        }
        return *this;
    }
    std::unique_ptr<TBaseAccess> Cria() const { return Base(m_tabelas); }

private:
    // The reference holds only until m_tabelas next grows or shrinks. Names match whatever the
    // case, so "evdLog" finds a table created as "EVDLOG".
    TTabelaAccess& Procura(const char* tabela) {
        for (TTabelaAccess& t : m_tabelas)
            if (t.nome.compare(QLatin1String(tabela), Qt::CaseInsensitive) == 0) return t;
        m_tabelas.append(Tabela(tabela, {}));
        return m_tabelas.last();
    }
    QList<TTabelaAccess> m_tabelas;
};

// The call's parentheses keep the commas of the list from splitting the arguments of EXPECT_EQ,
// which a bare braced list would do.
QList<QVariant> Valores(std::initializer_list<QVariant> l) { return QList<QVariant>(l); }
}  // namespace

TEST(AjustesConversao, TextoJetDosOrfaos) {
    // The comparison is exact, down to spaces and letter case. Without a fourth argument the
    // parent's field takes the child's name.
    EXPECT_EQ(ExcluiOrfaos("emrMonta", "CDCOBERTURA", "emrCobertura").texto,
              QStringLiteral("DELETE V.* FROM emrMonta as V LEFT JOIN emrCobertura as P on V.CDCOBERTURA = P.CDCOBERTURA "
                             "WHERE V.CDCOBERTURA is not null AND P.CDCOBERTURA is null"));
    EXPECT_EQ(AjustesComuns().front().texto, ExcluiOrfaos("emrMonta", "CDCOBERTURA", "emrCobertura").texto);
    // Here the two names differ, so the parent's is given: CDPARTODESTINO is matched against
    // CDPARTO.
    EXPECT_EQ(AnulaOrfaos("emrMovMaternidade", "CDPARTODESTINO", "emrParto", "CDPARTO").texto,
              QStringLiteral("UPDATE emrMovMaternidade as V LEFT JOIN emrParto as P on V.CDPARTODESTINO = P.CDPARTO "
                             "SET V.CDPARTODESTINO = null WHERE V.CDPARTODESTINO is not null AND P.CDPARTO is null"));
    // The empty fourth argument falls back to the child's field name, and the extra condition goes
    // at the end of the WHERE.
    EXPECT_EQ(ExcluiOrfaos("emrLancamentoVacina", "CDVACINA", "emrVacina", {}, {"flTipoLancamento", QStringLiteral("S")}).texto,
              QStringLiteral("DELETE V.* FROM emrLancamentoVacina as V LEFT JOIN emrVacina as P on V.CDVACINA = P.CDVACINA "
                             "WHERE V.CDVACINA is not null AND P.CDVACINA is null and v.flTipoLancamento = 'S'"));
    // An invalid QVariant as the value turns the comparison into IS NULL, since = NULL would match
    // no row.
    EXPECT_EQ(ExcluiLinhas("EVDLOG", {"CDLOG", QVariant()}).texto, QStringLiteral("DELETE FROM EVDLOG WHERE CDLOG IS NULL"));
    EXPECT_EQ(InsereLinha("evdNota", {{"cdNota", -1}, {"cdEmpresa", 0}}).texto,
              QStringLiteral("INSERT INTO evdNota (cdNota, cdEmpresa) VALUES (-1, 0)"));
    // Text is quoted and a number is not, so a time is set as '08:00' but compared with 0.
    EXPECT_EQ(AtualizaLinhas("emrCobertura", {{"horacobertura", QStringLiteral("08:00")}}, {"horacobertura", 0}).texto,
              QStringLiteral("UPDATE emrCobertura SET horacobertura = '08:00' WHERE horacobertura = 0"));
    // The two flags leave no trace in the SQL text.
    EXPECT_EQ(RemoveCampo("emrCausa", "cdCausaNovo", true, true).texto, QStringLiteral("ALTER TABLE emrCausa DROP COLUMN cdCausaNovo"));
    EXPECT_EQ(LiteralJet(QStringLiteral("Avaliação d'água")), QStringLiteral("'Avaliação d''água'"));
    // the lists hold what the edition runs, in order
    EXPECT_EQ(AjustesComuns().size(), 15u + 25u + 2u + 2u + 2u);
    EXPECT_EQ(AjustesComuns().back().texto, QStringLiteral("DELETE FROM EVDLOG WHERE CDLOG IS NULL"));
    EXPECT_FALSE(AjustesComuns().back().ignoraErro);
    EXPECT_EQ(AjustesEdicao10().size(), 9u + 10u + 3u + 4u + 4u);
    EXPECT_EQ(AjustesEdicao12().size(), 17u);
}

TEST(AjustesConversao, OrfaosComunsExcluidosEAnulados) {
    // cdLancamento is there to tell the vaccine rows apart: three of them share CDVACINA 4 and
    // differ only in flTipoLancamento.
    auto base = TOrigemAjustes(kEdicaoPrincipal)
                    .Linha("emrCobertura", {{"CDCOBERTURA", qint64(1)}})
                    .Linha("emrMonta", {{"CDCOBERTURA", qint64(1)}})
                    .Linha("emrMonta", {{"CDCOBERTURA", qint64(2)}})
                    .Linha("emrMonta", {{"CDCOBERTURA", QVariant()}})
                    .Linha("emrCausa", {{"CDCAUSA", qint64(5)}})
                    .Linha("emrOcorrencia", {{"CDCAUSA", qint64(5)}})
                    .Linha("emrOcorrencia", {{"CDCAUSA", qint64(99)}})
                    .ComCampo("emrLancamentoVacina", "cdLancamento", TTipoCampoJet::InteiroLongo)
                    .Linha("emrVacina", {{"CDVACINA", qint64(3)}})
                    .Linha("emrLancamentoVacina", {{"cdLancamento", qint64(1)}, {"CDVACINA", qint64(3)}, {"flTipoLancamento", "S"}})
                    .Linha("emrLancamentoVacina", {{"cdLancamento", qint64(2)}, {"CDVACINA", qint64(4)}, {"flTipoLancamento", "S"}})
                    .Linha("emrLancamentoVacina", {{"cdLancamento", qint64(3)}, {"CDVACINA", qint64(4)}, {"flTipoLancamento", "s"}})
                    .Linha("emrLancamentoVacina", {{"cdLancamento", qint64(4)}, {"CDVACINA", qint64(4)}, {"flTipoLancamento", "C"}})
                    .Linha("evdLog", {{"CDLOG", qint64(1)}})
                    .Linha("evdLog", {{"CDLOG", QVariant()}})
                    .Cria();
    TConversaoFirebirdController().AjustaBanco(kEdicaoPrincipal, *base);
    // Key 1 has its parent and stays, 2 has none and its row goes. The null row stays too, as the
    // fix asks for a key that is not null.
    EXPECT_EQ(Coluna(base->Tabela("emrMonta"), "CDCOBERTURA"), Valores({qint64(1), QVariant()}));
    // This link is cleared instead: the row with 99 stays and only its key becomes null.
    EXPECT_EQ(Coluna(base->Tabela("emrOcorrencia"), "CDCAUSA"), Valores({qint64(5), QVariant()}));
    // an orphan opening row goes (Jet compares 's' and 'S' alike); an orphan purchase stays
    EXPECT_EQ(Coluna(base->Tabela("emrLancamentoVacina"), "cdLancamento"), Valores({qint64(1), qint64(4)}));
    EXPECT_EQ(Coluna(base->Tabela("evdLog"), "CDLOG"), Valores({qint64(1)}));
}

TEST(AjustesConversao, JoinCompararTextoSemCaixaENumeroPeloValor) {
    auto base = Base({Tabela("pai", {Campo("cd", TTipoCampoJet::Texto)}, {{QStringLiteral("abc")}}),
                      Tabela("filha", {Campo("cd", TTipoCampoJet::Texto)}, {{QStringLiteral("ABC")}, {QStringLiteral("abd")}}),
                      Tabela("paiNum", {Campo("cd", TTipoCampoJet::Duplo)}, {{2.0}}),
                      Tabela("filhaNum", {Campo("cd", TTipoCampoJet::InteiroLongo)}, {{qint64(2)}, {qint64(3)}})});
    // Run directly with two fixes of its own, so the tables need no more than the joined column.
    ExecutaAjustes(*base, {ExcluiOrfaos("filha", "cd", "pai"), AnulaOrfaos("filhaNum", "cd", "paiNum")});
    // "ABC" finds the parent "abc" and stays, while "abd" finds none and is deleted.
    EXPECT_EQ(Coluna(base->Tabela("filha"), "cd"), Valores({QStringLiteral("ABC")}));
    // The integer 2 matches the parent's 2.0 although the column types differ; 3 has no parent and
    // becomes null.
    EXPECT_EQ(Coluna(base->Tabela("filhaNum"), "cd"), Valores({qint64(2), QVariant()}));
}

TEST(AjustesConversao, Edicao10NotaEHoras) {
    auto base = TOrigemAjustes(kEdicaoPrincipal)
                    .ComCampo("evdNota", "cdEmpresa", TTipoCampoJet::InteiroLongo)
                    .Linha("evdNota", {{"CDNOTA", qint64(7)}, {"cdEmpresa", qint64(1)}})
                    .Linha("emrCobertura", {{"CDCOBERTURA", qint64(1)}, {"horacobertura", DataHora(1899, 12, 30)}})
                    .Linha("emrCobertura", {{"CDCOBERTURA", qint64(2)}, {"horacobertura", DataHora(1899, 12, 30, 10, 15)}})
                    .Linha("emrMonta", {{"CDCOBERTURA", qint64(1)}, {"horamonta", DataHora(1899, 12, 30)}})
                    .ComCampo("emrCobertura", "flConfig", TTipoCampoJet::Texto)
                    .Cria();
    TConversaoFirebirdController().AjustaBanco(kEdicaoPrincipal, *base);
    // The edition inserts note -1 with company 0 after the existing rows, which keep their values.
    EXPECT_EQ(Coluna(base->Tabela("evdNota"), "CDNOTA"), Valores({qint64(7), qint64(-1)}));
    EXPECT_EQ(Coluna(base->Tabela("evdNota"), "cdEmpresa"), Valores({qint64(1), qint64(0)}));
    // Midnight of 1899-12-30 is Jet's date zero, so it meets the condition horacobertura = 0 and
    // becomes 08:00 on the same day. 10:15 is a fraction above zero and stays.
    EXPECT_EQ(Coluna(base->Tabela("emrCobertura"), "horacobertura"),
              Valores({DataHora(1899, 12, 30, 8, 0), DataHora(1899, 12, 30, 10, 15)}));
    EXPECT_EQ(Coluna(base->Tabela("emrMonta"), "horamonta"), Valores({DataHora(1899, 12, 30, 8, 0)}));
    // the old column is dropped when it is there
    EXPECT_EQ(base->Tabela("emrCobertura").IndiceCampo("flConfig"), -1);
}

TEST(AjustesConversao, FalhaNaEdicao10DesfazSoAEdicao) {
    auto base = TOrigemAjustes(kEdicaoPrincipal)
                    .Sem("emrHistoricoLote")  // its fix comes after the note and the hours
                    .Linha("emrCobertura", {{"CDCOBERTURA", qint64(1)}, {"horacobertura", DataHora(1899, 12, 30)}})
                    .Linha("emrMonta", {{"CDCOBERTURA", qint64(9)}})
                    .Linha("efarMovRacao", {{"cdComposicao", qint64(0)}})
                    .ComCampo("emrCobertura", "cicloAux", TTipoCampoJet::InteiroLongo)
                    .Cria();
    // The error must reach the caller even though the edition's work is rolled back.
    EXPECT_THROW(TConversaoFirebirdController().AjustaBanco(kEdicaoPrincipal, *base), EvdErro);
    // the common fixes stay: they ran outside the edition's transaction
    EXPECT_TRUE(base->Tabela("emrMonta").linhas.isEmpty());
    // the edition's own are all undone
    EXPECT_TRUE(base->Tabela("evdNota").linhas.isEmpty());
    EXPECT_EQ(Coluna(base->Tabela("emrCobertura"), "horacobertura"), Valores({DataHora(1899, 12, 30)}));
    EXPECT_EQ(Coluna(base->Tabela("efarMovRacao"), "cdComposicao"), Valores({qint64(0)}));
    // An index from 0 on means the column is still in the table, so the structure is checked as
    // well as the rows.
    EXPECT_GE(base->Tabela("emrCobertura").IndiceCampo("cicloAux"), 0);
}

TEST(AjustesConversao, FalhaNosComunsPropagaEMantemOQueRodou) {
    // The last common fix is the one on EVDLOG, and it does not ignore errors. Without that table,
    // all the other common fixes run before the failure.
    auto base = TOrigemAjustes(kEdicaoPrincipal)
                    .Sem("evdLog")
                    .Linha("emrCobertura", {{"CDCOBERTURA", qint64(1)}})
                    .Linha("emrMonta", {{"CDCOBERTURA", qint64(9)}})
                    .ComCampo("evdEntidade", "CDGRANJAQUENDA", TTipoCampoJet::InteiroLongo)
                    .Cria();
    EXPECT_THROW(TConversaoFirebirdController().AjustaBanco(kEdicaoPrincipal, *base), EvdErro);
    EXPECT_TRUE(base->Tabela("emrMonta").linhas.isEmpty());
    // The dropped column does not come back: the common fixes that ran before the error are kept.
    EXPECT_EQ(base->Tabela("evdEntidade").IndiceCampo("CDGRANJAQUENDA"), -1);
    // stopped before the edition's fixes
    EXPECT_TRUE(base->Tabela("evdNota").linhas.isEmpty());
}

TEST(AjustesConversao, Edicao12FaseOitoEInspetores) {
    // Without phase 8 the edition adds it as "Avaliação"; with it, the existing "Outra" must be
    // neither renamed nor doubled.
    for (const bool temFase8 : {false, true}) {
        SCOPED_TRACE(temFase8);
        TOrigemAjustes origem(kEdicaoMultiplicador);
        origem.ComCampo("emrFase", "nmfase", TTipoCampoJet::Texto).Linha("emrFase", {{"cdfase", qint64(1)}, {"nmfase", "Gestação"}});
        if (temFase8) origem.Linha("emrFase", {{"cdfase", qint64(8)}, {"nmfase", "Outra"}});
        // Inspector 1 exists and 2 does not, so only the second inspection should lose its link.
        origem.Linha("emrFuncionario", {{"cdFuncionario", qint64(1)}})
            .Linha("emrInspecaoMULT", {{"cdFuncionario", qint64(1)}})
            .Linha("emrInspecaoMULT", {{"cdFuncionario", qint64(2)}});
        auto base = origem.Cria();
        TConversaoFirebirdController c;
        // Both editions run on one base, the main one first; EstruturaParaAjustes prepared the
        // fields of both.
        c.AjustaBanco(kEdicaoPrincipal, *base);
        c.AjustaBanco(kEdicaoMultiplicador, *base);
        EXPECT_EQ(Coluna(base->Tabela("emrFase"), "nmfase"),
                  temFase8 ? Valores({QStringLiteral("Gestação"), QStringLiteral("Outra")})
                           : Valores({QStringLiteral("Gestação"), QStringLiteral("Avaliação")}));
        EXPECT_EQ(Coluna(base->Tabela("emrInspecaoMULT"), "cdFuncionario"), Valores({qint64(1), QVariant()}));
    }
}

TEST(AjustesConversao, NotInComNuloNoPaiNaoAnulaNada) {
    // SQL's NOT IN over a list holding a NULL is never true
    auto base = TOrigemAjustes(kEdicaoMultiplicador)
                    .Linha("emrFuncionario", {{"cdFuncionario", qint64(1)}})
                    .Linha("emrFuncionario", {{"cdFuncionario", QVariant()}})
                    .Linha("emrInspecaoMULT", {{"cdFuncionario", qint64(2)}})
                    .Cria();
    // 2 NOT IN (1, NULL) is unknown, not true: 2 differs from 1, but its comparison with NULL has
    // no answer. The row is therefore left alone, while in the test above, with no null among the
    // parents, the same key 2 is cleared.
    ExecutaAjustes(*base, AjustesEdicao12());
    EXPECT_EQ(Coluna(base->Tabela("emrInspecaoMULT"), "cdFuncionario"), Valores({qint64(2)}));
}
