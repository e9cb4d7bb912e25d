// The basic listings: names by code, the rooms listing limited to the current farm in the
// chosen order, and every shipped listing printed on the farm database.
#include "../ApoioUI.h"

#include "core/db/vdConnection.h"
#include "core/sql/listas/ListasCadastros.h"
#include "core/util/Excecoes.h"
#include "reportengine/Exportacao.h"
#include "support/BancoFazenda.h"
#include "ui/reports/fvdFormPreview2002.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/forms/ListagensBasicas.h"
#include "ui/forms/TfvdFormFiltroRelBase2002.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

// Takes the basic listings from a code to a printed page: first the title for the code, then the
// SQL with its farm and order, then the window that joins SQL and template, and last the exported
// PDF read back as text. Rows of a second farm, code 5, are inserted beside those of the current
// farm 0 so that a missing farm condition would show. Both orders are checked on names arranged so
// that each order gives a different result. Code 99 has no listing, so the caller's fallback name
// comes back.
TEST(ListagensBasicas, NomePorCodigo) {
    const std::pair<int, const char*> casos[] = {{11, "Listagem de Raças"},
                                                 {13, "Listagem de Salas"},
                                                 {24, "Listagem de Grupos de Coberturas"},
                                                 {51, "Listagem da Tabela de Crescimento"},
                                                 {99, "Outra"}};
    for (const auto& [codigo, nome] : casos)
        EXPECT_EQ(NomeListagemBasica(codigo, QStringLiteral("Outra")), QString::fromUtf8(nome)) << codigo;
}

TEST(ListagensBasicas, OrdemQueNaoEhColunaEhRecusada) {
    vdAplicacao.SetEmpresa(QStringLiteral("0"));
    using TLista = QStringList (*)(const QString&);
    // The four builders share one signature, so a table of function pointers puts each through the
    // same checks.
    const std::pair<const char*, TLista> listas[] = {{"racoes", ListaSQL::SQLRacoes},
                                                     {"funcionarios", ListaSQL::SQLFuncionarios},
                                                     {"instalacoes", ListaSQL::SQLInstalacoes},
                                                     {"contas", ListaSQL::SQLContasReceitaDespesa}};
    for (const auto& [nome, lista] : listas) {
        EXPECT_THROW(lista(QStringLiteral("1; DELETE FROM evdConta")), EvdErro) << nome;
        EXPECT_THROW(lista(QStringLiteral("nmConta) UNION SELECT")), EvdErro) << nome;
        // The order text is checked for its shape, not against the table: nmX is no column of
        // these lists and still passes, with DESC kept. The ORDER BY clause is the last line of
        // the returned SQL.
        EXPECT_TRUE(lista(QStringLiteral("nmX DESC")).last().endsWith(QStringLiteral("ORDER BY nmX DESC"))) << nome;
    }
}

using TesteListagens = TTesteUI;

TEST_F(TesteListagens, SalasSoDaGranjaAtualNaOrdemEscolhida) {
    TBancoFazenda banco(ambiente);
    auto& c = banco.Conexao();
    // Rooms already in the database would mix with these, and the assertions below compare whole
    // lists.
    c.ExecutaComando(QStringLiteral("DELETE FROM emrSala"));
    c.ExecutaComando(QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (5, 'OUTRA')"));
    // Code, number and name each give a different order. By number it is CHARLIE, BRAVO, ALFA; by
    // cdSala it would be ALFA, CHARLIE, BRAVO, so the second assertion proves that the number is
    // used. 'AAA OUTRA' of farm 5 would come first by name if it slipped in.
    for (const char* v : {"(1, 3, 'ALFA', 0)", "(2, 1, 'CHARLIE', 0)", "(3, 2, 'BRAVO', 0)", "(4, 9, 'AAA OUTRA', 5)"})
        c.ExecutaComando(QStringLiteral("INSERT INTO emrSala (cdSala, nuSala, nmSala, cdEmpresa) VALUES ") + QString::fromLatin1(v));
    // Runs the SQL of listing 13 for farm 0 and returns the names in the order the database gives
    // them; the template name does not depend on the order chosen.
    auto nomes = [&](bool porNome) {
        const TListagemBasica l = ListagemBasica(13, porNome, QStringLiteral("0"));
        EXPECT_EQ(l.arquivo, QStringLiteral("mrSalasMaternidade.rtm"));
        QSqlQuery q = c.Executa(l.sql);
        QStringList r;
        while (q.next()) r << q.value(QStringLiteral("NMSALA")).toString();
        return r;
    };
    EXPECT_EQ(nomes(true), (QStringList{"ALFA", "BRAVO", "CHARLIE"}));
    EXPECT_EQ(nomes(false), (QStringList{"CHARLIE", "BRAVO", "ALFA"}));
    // A farm code that is not a number is quoted, never pasted into the text.
    EXPECT_TRUE(ListagemBasica(13, true, QStringLiteral("0 OR 1=1")).sql.contains(QStringLiteral("'0 OR 1=1'")));
    // Listings with windows of their own, and unknown codes, have nothing here.
    for (int codigo : {14, 15, 16, 51, 99}) EXPECT_TRUE(ListagemBasica(codigo, true, QStringLiteral("0")).sql.isEmpty()) << codigo;
}

TEST_F(TesteListagens, JanelaMostraNomeDaListagemEAvisaModeloAusente) {
    TBancoFazenda banco(ambiente);
    vdAplicacao.SetEmpresa(QStringLiteral("0"));
    TfmrFiltroRelBasicos janela(nullptr, &banco.Conexao());
    janela.SetTipoListagem(13);
    EXPECT_EQ(janela.stOperacaoTela->text(), QStringLiteral("Listagem de Salas"));
    EXPECT_EQ(janela.rgOrdenarPor->ItemIndex(), 1);  // by name unless Código is chosen
    bool mostrou = false;
    // Takes the place of showing the preview and only records that printing got that far, so no
    // window waits for a user.
    janela.MostraPreview = [&](TfvdFormPreview2002&) { mostrou = true; };
    janela.Imprime(true);
    // The SQL is kept even when the template is not found, so the order can be checked in both
    // outcomes.
    EXPECT_TRUE(janela.UltimoSQL().contains(QStringLiteral("ORDER BY nmSala")));
    // The template is an outside file of the report folder; without it the user is told.
    if (!mostrou) {
        ASSERT_FALSE(mensagens.empty());
        EXPECT_TRUE(mensagens.back().texto.contains(QStringLiteral("mrSalasMaternidade.rtm")));
    }
}

// One listing on the farm database: the rows it needs, two of the current farm (the first
// has the lower code and the later name) and, for farm-bound lists, one of another farm.
struct TCasoListagem {
    int codigo;
    // Run in the order listed, so a row that others refer to comes before them, as each efabRacao
    // row does before its efabTipoRacao row.
    QStringList insercoes;
    QString primeiro;  // lower code, later name
    QString segundo;   // higher code, earlier name
    QString deFora;    // of farm 5: never listed ("" for lists shared by every farm)
    QStringList textos;  // further texts the printed page must show
};

// The list is built on the first call and kept for the rest of the run, which is why a reference
// can be returned.
const QList<TCasoListagem>& CasosListagem() {
    // In each case the lower code has the name that sorts later, so the two orders are exact
    // opposites and a listing that ignored the choice would fail one of them. The further texts
    // also check how values are printed: a salary stored as 2500.5 must appear as "2.500,50", a
    // time of 08:00:00 as "08:00" and a share of 62.5 as "62,50". When adding a case, keep the
    // names distinct from other text on the page, since they are searched for as plain strings.
    static const QList<TCasoListagem> casos = {
        {11, {"INSERT INTO emrRaca (cdRaca, nmRaca) VALUES (801, 'ZEBU TESTE')",
              "INSERT INTO emrRaca (cdRaca, nmRaca) VALUES (802, 'ANGLO TESTE')"},
         "ZEBU TESTE", "ANGLO TESTE", "", {"Listagem de Raças", "Total de raças:"}},
        {12, {"INSERT INTO efabRacao (cdRacao, nmRacao, cdGrupoRacao) VALUES (801, 'ZZ RACAO INICIAL', 2)",
              "INSERT INTO efabRacao (cdRacao, nmRacao, cdGrupoRacao) VALUES (802, 'AA RACAO CRESCIMENTO', 2)",
              "INSERT INTO efabRacao (cdRacao, nmRacao, cdGrupoRacao) VALUES (803, 'RACAO DA OUTRA', 2)",
              "INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flTipoEntrada) VALUES (801, 0, 'A', 'P')",
              "INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flTipoEntrada) VALUES (802, 0, 'I', 'C')",
              "INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao, flTipoEntrada) VALUES (803, 5, 'A', 'C')"},
         "ZZ RACAO INICIAL", "AA RACAO CRESCIMENTO", "RACAO DA OUTRA", {"Listagem de Rações", "Produzida", "Inativa", "RAÇÕES"}},
        {13, {"INSERT INTO emrSala (cdSala, nuSala, nmSala, cdEmpresa, cdFase, nuBaias) VALUES (801, 1, 'ZZ SALA PARTO', 0, 2, 12)",
              "INSERT INTO emrSala (cdSala, nuSala, nmSala, cdEmpresa, cdFase, nuBaias) VALUES (802, 2, 'AA SALA GESTACAO', 0, 1, 40)",
              "INSERT INTO emrSala (cdSala, nuSala, nmSala, cdEmpresa, cdFase, nuBaias) VALUES (803, 3, 'SALA DA OUTRA', 5, 2, 1)"},
         "ZZ SALA PARTO", "AA SALA GESTACAO", "SALA DA OUTRA", {"Listagem de Salas", "Total de baias:"}},
        {17, {"INSERT INTO emrFuncionario (cdFuncionario, cdEmpresa, nmFuncionario, vlSalario, peEncargo, hrTrabalhoDia, flAtivo) "
              "VALUES (801, 0, 'ZECA TESTE', 2500.5, 30, '2026-01-01 08:00:00', 'S')",
              "INSERT INTO emrFuncionario (cdFuncionario, cdEmpresa, nmFuncionario, vlSalario, peEncargo, hrTrabalhoDia, flAtivo) "
              "VALUES (802, 0, 'ANA TESTE', 1800, 25, '2026-01-01 06:30:00', 'N')",
              "INSERT INTO emrFuncionario (cdFuncionario, cdEmpresa, nmFuncionario, flAtivo) VALUES (803, 5, 'FUNCIONARIO DA OUTRA', 'S')",
              "INSERT INTO emrFuncionarioRateioFase (cdFuncionarioRateioFase, cdFuncionario, cdFase, Rateio) VALUES (801, 801, 2, 62.5)"},
         "ZECA TESTE", "ANA TESTE", "FUNCIONARIO DA OUTRA", {"Listagem de Funcionários", "2.500,50", "08:00", "06:30", "62,50", "Não"}},
        {19, {"INSERT INTO emrInstalacao (cdInstalacao, cdEmpresa, nmInstalacao, flTipo, vlInstalacao, VidaUtil, Quantidade, dtInicio) "
              "VALUES (801, 0, 'ZZ GALPAO', 'I', 150000, 25, 1, '2020-03-01')",
              "INSERT INTO emrInstalacao (cdInstalacao, cdEmpresa, nmInstalacao, flTipo, vlInstalacao, VidaUtil, Quantidade, dtInicio) "
              "VALUES (802, 0, 'AA BEBEDOURO', 'E', 120, 5, 40, '2024-01-10')",
              "INSERT INTO emrInstalacao (cdInstalacao, cdEmpresa, nmInstalacao, flTipo) VALUES (803, 5, 'GALPAO DA OUTRA', 'I')"},
         "ZZ GALPAO", "AA BEBEDOURO", "GALPAO DA OUTRA",
         {"Listagem de Instalações/Equipamentos", "Equipamento", "Instalação", "150.000,00", "01/03/2020"}},
        {20, {"INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (801, 901, 'ZZ CONTA RACAO', 4, 'S')",
              "INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (802, 902, 'AA CONTA VENDA', 1, 'E')"},
         "ZZ CONTA RACAO", "AA CONTA VENDA", "", {"Listagem de Receitas/Despesas", "ALIMENTAÇÃO", "Receita", "Despesa"}},
        {24, {"INSERT INTO emrGrupoCobertura (cdGrupoCobertura, nmGrupoCobertura, Obs, cdEmpresa) VALUES (801, 'ZZ G1', 'LOTE NORTE', 0)",
              "INSERT INTO emrGrupoCobertura (cdGrupoCobertura, nmGrupoCobertura, cdEmpresa) VALUES (802, 'AA G2', 0)",
              "INSERT INTO emrGrupoCobertura (cdGrupoCobertura, nmGrupoCobertura, cdEmpresa) VALUES (803, 'G OUTRA', 5)"},
         "ZZ G1", "AA G2", "G OUTRA", {"Listagem de Grupos de Coberturas", "LOTE NORTE"}},
    };
    return casos;
}

// Runs the external pdftotext program, which must be installed. The -layout option keeps the page
// arrangement, so reading order can be compared, and the last "-" sends the text to standard
// output. If the program does not start, or takes over 60 seconds, the result is empty and the
// searches for expected texts fail.
QString TextoDoPdf(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(TesteListagens, CadaListagemImprimeSuasLinhasNaOrdemEscolhida) {
    TBancoFazenda banco(ambiente);
    auto& c = banco.Conexao();
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
    vdAplicacao.SetEmpresa(QStringLiteral("0"));
    // Farm 5 is created once, before the cases whose outside rows belong to it.
    c.ExecutaComando(QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (5, 'OUTRA')"));
    QTemporaryDir pasta;
    // Set to a folder to keep the printed pages for a look.
    const QString guarda = qEnvironmentVariable("MIREL_TESTE_GUARDA_PDF");
    for (const TCasoListagem& caso : CasosListagem()) {
        SCOPED_TRACE(caso.codigo);
        // The rows stay for the following cases, as all of them share one database.
        for (const QString& sql : caso.insercoes) c.ExecutaComando(sql);

        // The order: by name unless Código is chosen.
        for (const bool porNome : {true, false}) {
            QSqlQuery q = c.Executa(ListagemBasica(caso.codigo, porNome, QStringLiteral("0")).sql);
            QStringList vistos;
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i) {
                    // The name sits in a different column in each listing, so each cell is
                    // compared with the names of the case. Rows that were in the database before
                    // are passed over, and trimming removes the padding of fixed-width columns.
                    const QString v = q.value(i).toString().trimmed();
                    if (v == caso.primeiro || v == caso.segundo || (!caso.deFora.isEmpty() && v == caso.deFora)) vistos << v;
                }
            // An exact list checks three things at once: the order, that each name appears only
            // once, and that the row of the other farm is absent, since its name would have been
            // added to the list.
            EXPECT_EQ(vistos, porNome ? (QStringList{caso.segundo, caso.primeiro}) : (QStringList{caso.primeiro, caso.segundo}))
                << (porNome ? "por nome" : "por código");
        }

        mensagens.clear();
        TfmrFiltroRelBasicos janela(nullptr, &c);
        janela.SetTipoListagem(caso.codigo);
        TDocumentoRelatorio doc;
        // Keeps the document from the preview, as the preview itself is only at hand during this
        // call.
        janela.MostraPreview = [&](TfvdFormPreview2002& p) { doc = p.Documento(); };
        janela.Imprime(true);
        EXPECT_TRUE(mensagens.empty()) << Textos().join('|').toStdString();
        // Stops here if the preview was not reached or the rows ran over to a second page; there
        // would be no single page to export and read.
        ASSERT_EQ(doc.NumPaginas(), 1);
        const QString pdf = pasta.filePath(QStringLiteral("listagem%1.pdf").arg(caso.codigo));
        ASSERT_TRUE(ExportaRelatorio(doc, pdf, TTipoExportacao::Pdf, false));
        // QFile::copy does not overwrite, so empty the folder first to see the pages of a new run.
        if (!guarda.isEmpty()) QFile::copy(pdf, QDir(guarda).filePath(QFileInfo(pdf).fileName()));
        const QString texto = TextoDoPdf(pdf);
        // The footer text is searched for together with the names, which shows that the page
        // number and the total were filled in.
        for (const QString& t : QStringList{caso.primeiro, caso.segundo} + caso.textos + QStringList{"Página 1 de 1"})
            EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        // The SQL was checked for the other farm above; this checks the printed page. Lists shared
        // by all farms have no such name and skip it, because a search for an empty text would
        // always succeed.
        if (!caso.deFora.isEmpty()) EXPECT_FALSE(texto.contains(caso.deFora)) << texto.toStdString();
        // Printed by name: the earlier name comes first on the page.
        EXPECT_LT(texto.indexOf(caso.segundo), texto.indexOf(caso.primeiro));
    }
}

}  // namespace
