// The central registrations file merged into a real farm database: every section, whole or
// nothing, values bound (apostrophes kept), and the file's shapes (LF, NULL lines, an end
// right after a header).
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/Usuarios.h"
#include "core/util/Excecoes.h"
#include "core/util/SenhaUsuario.h"
#include "core/util/Win1252.h"
#include "data/herd/CadastrosCentral.h"
#include "data/herd/mrCustomSQL.h"
#include "support/RebanhoTeste.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The file of the central, as its lines; written in Windows-1252 with CR LF unless told.
// `extra`: a second line of the last section.
QStringList arquivoCompleto(const QString& extra = {}) {
    // Four values plus the seventeen blanks added below make 21, at positions 0 to 20. The
    // assignments that follow depend on this, as they write by position into a list that must
    // already be long enough.
    QStringList entidade{QStringLiteral("5001"), QStringLiteral("9901"), QStringLiteral("F"), QStringLiteral("JOÃO D'ÁVILA")};
    for (int k = 5; k <= 21; ++k) entidade << QString();
    // The long dash exists in Windows-1252 but not in Latin-1, so a file written or read with the
    // wrong one of the two would not give this address back.
    entidade[6] = QStringLiteral("RUA DAS FLORES – 10");
    entidade[15] = QStringLiteral("joao@exemplo.com.br");
    entidade[20] = QStringLiteral("A");
    // A section takes its header, its data lines and three closing lines. The error messages
    // tested below quote a line number, so a line added to any section changes the number they
    // must show.
    const auto secao = [](const QString& cabecalho, const QStringList& linhas) {
        return QStringList{cabecalho} + linhas + QStringList{QString(), QStringLiteral("FIM"), QStringLiteral("---")};
    };
    // Later sections refer to rows of earlier ones: occurrences to causes 701 and 702, the entity
    // to city 9901, that city to state 90, and the crossing to breed 902. The `extra` line goes
    // last, so by the time it is reached the other sections have been read.
    return secao(QStringLiteral("[RAÇÃO]"), {QStringLiteral("501;RAÇÃO TESTE;x;C;x;x;x;x;A;S;S;N;N;N;N;S;N;")}) +
           secao(QStringLiteral("[VACINA]"), {QStringLiteral("601;VACINA NOVA;V;ml;fr;10;S;S;N;N;N;N;S;A;3;N;"),
                                              QStringLiteral("602;VACINA DOIS;M;ml;cx;1;S;N;N;N;N;N;S;A;;N;")}) +
           secao(QStringLiteral("[CAUSA]"), {QStringLiteral("701;D'ÁVILA;S;N;N;N;S;N;N;N;;"), QStringLiteral("702;CAUSA DOIS;S;S;N;N;S;N;N;N;I;")}) +
           secao(QStringLiteral("[CAUSA OCORRÊNCIA]"), {QStringLiteral("9001;701;1;"), QStringLiteral("9002;702;2;")}) +
           secao(QStringLiteral("[RAÇA]"), {QStringLiteral("902;DUROC TESTE;S;A;D;")}) +
           secao(QStringLiteral("[RECEITA DESPESA]"), {QStringLiteral("801;801;CONTA UM;1;E;S;"), QStringLiteral("802;802;CONTA DOIS;3;S;S;")}) +
           secao(QStringLiteral("[RECEITA DESPESA RATEIO]"), {QStringLiteral("801;x;10;20;30;40;0;0;"), QStringLiteral("802;x;5;5;5;5;40;40;")}) +
           secao(QStringLiteral("[MATERIAL]"), {QStringLiteral("1001;LUVA;S;S;N;N;N;N;S;A;")}) +
           secao(QStringLiteral("[UF]"), {QStringLiteral("90;ESTADO TESTE;ET;1;")}) +
           secao(QStringLiteral("[MUNICIPIO]"), {QStringLiteral("9901;CIDADE TESTE;90;"), QStringLiteral("9902;OUTRA CIDADE; ;")}) +
           secao(QStringLiteral("[ENTIDADE]"), {entidade.join(QLatin1Char(';')) + QLatin1Char(';')}) +
           secao(QStringLiteral("[CRUZAMENTO]"), {QStringLiteral("3001;902;901;S;N;;A;S;")}) +
           secao(QStringLiteral("[USUARIO]"), {QStringLiteral("5;a;b;NOVO NOME;Segredo1;"), QStringLiteral("77;a;b;FANTASMA;abc;")}) +
           secao(QStringLiteral("[CONTAS ULMBROOK]"), extra.isEmpty() ? QStringList{QStringLiteral("4001;CONTA COOP;;D;")}
                                                                      : QStringList{QStringLiteral("4001;CONTA COOP;;D;"), extra});
}

class CadastrosCentral : public ::testing::Test {
protected:
    void SetUp() override {
        // what the file updates, makes inactive or must leave alone
        for (const char* sql : {
                 "INSERT INTO emrVacina (cdVacina, nmVacina, flIntegradora, flSituacao) VALUES (600, 'VELHA INTEGRADORA', 'S', 'A')",
                 "INSERT INTO emrVacina (cdVacina, nmVacina, flIntegradora, flSituacao) VALUES (601, 'ANTIGO NOME', 'S', 'I')",
                 "INSERT INTO emrVacina (cdVacina, nmVacina, flIntegradora, flSituacao) VALUES (650, 'DA GRANJA', 'N', 'A')",
                 "INSERT INTO emrCausa (cdCausa, nmCausa, flSituacao) VALUES (700, 'CAUSA ANTIGA', 'A')",
                 "INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (8000, 700, 1)",
                 "INSERT INTO emrRaca (cdRaca, nmRaca, flIntegradora, flSituacao) VALUES (903, 'RACA VELHA', 'S', 'A')",
                 "INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (801, 801, 'ANTIGA', 1, 'E')",
                 "INSERT INTO emrContaRateioFase (cdConta, cdEmpresa, rateioReproducao) VALUES (801, 1, 99)",
                 "INSERT INTO emrMaterial (cdMaterial, nmMaterial, flIntegradora, flSituacao) VALUES (1000, 'MATERIAL VELHO', 'S', 'A')",
                 "INSERT INTO evdUsuario (cdUsuario, cdSistema, nmUsuario, deSenha, flCifrada, flStatus, flAtivo, cdEmpresa, flLogado) "
                 "VALUES (5, 10, 'VELHO', NULL, 0, '0', 'S', 1, 'N')",
             })
            r.Executa(QString::fromUtf8(sql));
    }
    // The last line also gets a line ending. Existing content is discarded, so a test can write
    // several files in turn under the same path.
    void EscreveArquivo(const QStringList& linhas, const char* fimLinha = "\r\n") {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(CodificaWin1252(linhas.join(QString::fromLatin1(fimLinha)) + QString::fromLatin1(fimLinha)));
    }
    // Builds a new importer for each run, so nothing carries over between the cases of a test
    // except what is in the database. The callback can stop the import by returning false.
    void Importa(TImportacaoCadastrosCentral::TAvanco avanco = {}, const QString& integradora = QStringLiteral("Orvisto")) {
        TImportacaoCadastrosCentral imp(r.Conexao(), mrSQLFirebird, arquivo, integradora);
        imp.DefineAvanco(std::move(avanco));
        imp.Importa();
    }
    QVariant Valor(const QString& sql) {
        TvdQuery c(&r.Conexao());
        c.SQL() << sql;
        c.Open();
        // No row gives an invalid value, which toInt turns into 0 and toString into empty text.
        // The counts below are not affected, since COUNT(*) returns a row even for an empty table.
        return c.IsEmpty() ? QVariant() : c.Fields(0).Value();
    }
    // Puts a whole result into one text: commas between columns, bars between rows, and a dash for
    // NULL, so that NULL and an empty text stay distinct. The query needs an ORDER BY when it can
    // return more than one row, because the texts are compared as they are.
    QString Linhas(const QString& sql) {
        TvdQuery c(&r.Conexao());
        c.SQL() << sql;
        c.Open();
        QStringList l;
        for (c.First(); !c.Eof(); c.Next()) {
            QStringList v;
            for (int i = 0; i < c.FieldCount(); ++i) v << (c.Fields(i).Value().isNull() ? QStringLiteral("-") : c.Fields(i).AsString().trimmed());
            l << v.join(QLatin1Char(','));
        }
        return l.join(QLatin1Char('|'));
    }
    // What every section of the file touches, to tell "nothing changed".
    QString Estado() {
        // Tables where the file changes existing rows are listed with their values, and those
        // where it adds rows are mostly just counted. The password is included, so a stored hash
        // would also show as a change.
        return Linhas(QStringLiteral("SELECT cdVacina, nmVacina, flSituacao FROM emrVacina WHERE cdVacina >= 600 ORDER BY 1")) + QLatin1Char('#') +
               Linhas(QStringLiteral("SELECT cdCausaOcorrencia FROM emrCausaOcorrencia ORDER BY 1")) + QLatin1Char('#') +
               Linhas(QStringLiteral("SELECT cdRaca, flSituacao FROM emrRaca ORDER BY 1")) + QLatin1Char('#') +
               Linhas(QStringLiteral("SELECT cdConta, nmConta FROM evdConta ORDER BY 1")) + QLatin1Char('#') +
               Linhas(QStringLiteral("SELECT cdConta, cdEmpresa FROM emrContaRateioFase ORDER BY 1, 2")) + QLatin1Char('#') +
               Linhas(QStringLiteral("SELECT cdMaterial, flSituacao, cdConta FROM emrMaterial WHERE cdMaterial >= 1000 ORDER BY 1")) + QLatin1Char('#') +
               Linhas(QStringLiteral("SELECT COUNT(*) FROM evdUF")) + QLatin1Char('#') +
               Linhas(QStringLiteral("SELECT COUNT(*) FROM evdEntidade")) + QLatin1Char('#') +
               Linhas(QStringLiteral("SELECT nmUsuario, deSenha FROM evdUsuario WHERE cdUsuario = 5")) + QLatin1Char('#') +
               Linhas(QStringLiteral("SELECT COUNT(*) FROM efabRacao")) + QLatin1Char('#') +
               Linhas(QStringLiteral("SELECT COUNT(*) FROM emrEstoqueMinimoVacina")) + QLatin1Char('#') +
               Linhas(QStringLiteral("SELECT COUNT(*) FROM ecusUlmbrookConta"));
    }

    // The environment must be declared before the herd and the path, since members are built in
    // the order of declaration and both of those use it.
    TAmbienteTeste amb;
    TRebanhoTeste r{amb, TRebanhoInicial::SoCadastros};
    QString arquivo = amb.Arquivo(QStringLiteral("Mirel_CADASTROS.txt"));
};

TEST_F(CadastrosCentral, CabecalhosComparadosInteirosComSuasVariantes) {
    // Accented and plain spellings lead to the same plain name. Lower case, a trailing space or
    // lost brackets give an empty name, which is also the answer for an unknown section.
    const struct {
        const char* cabecalho;
        const char* secao;
    } casos[] = {{"[RACAO]", "[RACAO]"},
                 {"[RAÇÃO]", "[RACAO]"},
                 {"[CAUSA OCORRÊNCIA]", "[CAUSA OCORRENCIA]"},
                 {"[RAÇA]", "[RACA]"},
                 {"[CONTAS ULMBROOK]", "[CONTAS ULMBROOK]"},
                 {"[raca]", ""},
                 {"[RACA] ", ""},
                 {"RACA", ""},
                 {"[OUTRA]", ""}};
    for (const auto& c : casos) EXPECT_EQ(SecaoCadastroCentral(QString::fromUtf8(c.cabecalho)), QString::fromUtf8(c.secao)) << c.cabecalho;
}

TEST_F(CadastrosCentral, TodasAsSecoesMescladasEOArquivoApagado) {
    EscreveArquivo(arquivoCompleto());
    std::vector<std::pair<int, QString>> passos;
    // Returning true lets the import go on. The calls are recorded so that their number and order
    // can be checked.
    Importa([&](int passo, const QString& cabecalho) {
        passos.emplace_back(passo, cabecalho);
        return true;
    });
    EXPECT_FALSE(QFile::exists(arquivo));
    // Four steps come before the first header, which arrives as step 4, and the 14 sections bring
    // the total to 18, numbered 0 to 17. The headers are passed on as the file writes them,
    // accents included.
    ASSERT_EQ(passos.size(), 18u);
    EXPECT_EQ(passos.front().first, 0);
    EXPECT_EQ(passos[4].second, QStringLiteral("[RAÇÃO]"));
    EXPECT_EQ(passos.back(), (std::pair<int, QString>{17, QStringLiteral("[CONTAS ULMBROOK]")}));

    // rations: the ration and each farm's setting, the opening launch of each farm
    EXPECT_EQ(Linhas(QStringLiteral("SELECT nmRacao, flIntegradora FROM efabRacao WHERE cdRacao = 501")), QStringLiteral("RAÇÃO TESTE,S"));
    // One line in the file becomes one setting for each of the two farms, and the same holds for
    // the opening launches counted next.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT cdEmpresa, flTipoEntrada, flSituacao FROM efabTipoRacao WHERE cdRacao = 501 ORDER BY 1")),
              QStringLiteral("1,C,A|2,C,A"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM efabLancamentoRacao WHERE cdRacao = 501 AND flTipoLancamento = 'S'")).toInt(), 2);
    EXPECT_EQ(Linhas(QStringLiteral("SELECT G.cdGrupoRacao, G.nmGrupoRacao FROM efabRacao R JOIN efabGrupoRacao G ON G.cdGrupoRacao = R.cdGrupoRacao "
                                    "WHERE R.cdRacao = 501")),
              QStringLiteral("7,RAÇÕES DA INTEGRADORA"));
    // vaccines: updated, inserted, the integrator's absent one inactive, the farm's own untouched
    EXPECT_EQ(Linhas(QStringLiteral("SELECT cdVacina, nmVacina, flSituacao, nuDiasCarencia, relacaoUnidade FROM emrVacina WHERE cdVacina >= 600 ORDER BY 1")),
              QStringLiteral("600,VELHA INTEGRADORA,I,-,-|601,VACINA NOVA,A,3,10|602,VACINA DOIS,A,-,1|650,DA GRANJA,A,-,-"));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT cdVacina, cdEmpresa, qtEstoqueMinimo FROM emrEstoqueMinimoVacina WHERE cdVacina > 600 ORDER BY 1, 2")),
              QStringLiteral("601,1,0|601,2,0|602,1,0|602,2,0"));
    // causes: the apostrophe kept, an empty situation active
    EXPECT_EQ(Linhas(QStringLiteral("SELECT cdCausa, nmCausa, flSituacao FROM emrCausa WHERE cdCausa >= 700 ORDER BY 1")),
              QStringLiteral("700,CAUSA ANTIGA,A|701,D'ÁVILA,A|702,CAUSA DOIS,I"));
    // Occurrence 8000 from the setup is gone. This table ends up with exactly the rows of the
    // file.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT cdCausaOcorrencia, cdCausa, cdTipoOcorrencia FROM emrCausaOcorrencia ORDER BY 1")),
              QStringLiteral("9001,701,1|9002,702,2"));
    // breeds: the letter for this integrator, the absent integrator breed inactive
    EXPECT_EQ(Linhas(QStringLiteral("SELECT cdRaca, flSituacao, Letra FROM emrRaca WHERE cdRaca IN (901, 902, 903) ORDER BY 1")),
              QStringLiteral("901,A,-|902,A,D|903,I,-"));
    // Account 99 is in neither the file nor the setup's inserts. It is the one that both materials
    // carry in the check further down, the inactive 1000 included.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT cdConta, nmConta, cdGrupoConta, flIntegradora FROM evdConta WHERE cdConta IN (99, 801, 802) ORDER BY 1")),
              QStringLiteral("99,Compra de Materiais,5,S|801,CONTA UM,1,S|802,CONTA DOIS,3,S"));
    // apportionment: copied to every farm only for the account that had none
    EXPECT_EQ(Linhas(QStringLiteral("SELECT cdConta, cdEmpresa, rateioReproducao, rateioTerminacao FROM emrContaRateioFase ORDER BY 1, 2")),
              QStringLiteral("801,1,99,-|802,1,5,40|802,2,5,40"));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT cdMaterial, flSituacao, cdConta FROM emrMaterial WHERE cdMaterial >= 1000 ORDER BY 1")), QStringLiteral("1000,I,99|1001,A,99"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM emrEstoqueMinimoMaterial WHERE cdMaterial = 1001")).toInt(), 2);
    EXPECT_EQ(Linhas(QStringLiteral("SELECT nmUF, Sigla, cdPais FROM evdUF WHERE cdUF = 90")), QStringLiteral("ESTADO TESTE,ET,1"));
    // The state of city 9902 is a single space in the file, which must be stored as NULL just like
    // an empty value.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT cdMunicipio, cdUF FROM evdMunicipio WHERE cdMunicipio > 9900 ORDER BY 1")),
              QStringLiteral("9901,90|9902,-"));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT nmEntidade, cdMunicipio, Endereco, Email, nmFantasia, flIntegradora, flSituacao FROM evdEntidade "
                                    "WHERE cdEntidade = 5001")),
              QStringLiteral("JOÃO D'ÁVILA,9901,RUA DAS FLORES – 10,joao@exemplo.com.br,-,S,A"));
    // The crossing goes to farm 1 alone, unlike the settings that are repeated for each farm, and
    // its empty product becomes NULL.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT cdEmpresa, cdRacaFemea, cdRacaMacho, cdProduto, flIntegradora FROM emrCruzamentoMULT "
                                    "WHERE cdCruzamento = 3001")),
              QStringLiteral("1,902,901,-,S"));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT nmConta, cdGrupoConta, flTipoConta FROM ecusUlmbrookConta WHERE cdConta = 4001")),
              QStringLiteral("CONTA COOP,-,D"));
    // users: only the existing one changes
    EXPECT_EQ(Valor(QStringLiteral("SELECT nmUsuario FROM evdUsuario WHERE cdUsuario = 5")).toString(), QStringLiteral("NOVO NOME"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM evdUsuario WHERE cdUsuario = 77")).toInt(), 0);
}

TEST_F(CadastrosCentral, SenhaDoArquivoEntraNoLoginSemFicarEmClaro) {
    // A file may bring a single section. The three closing lines are blank here, without the FIM
    // and dashes of the full file, and must be accepted all the same.
    EscreveArquivo({QStringLiteral("[USUARIO]"), QStringLiteral("5;a;b;NOVO NOME;Segredo1;"), QString(), QString(), QString()});
    Importa();
    TUsuario u;
    ASSERT_TRUE(LeUsuario(r.Conexao(), QStringLiteral("5"), u));
    // The comparison ignores case, so a password stored in capitals or small letters would fail it
    // too.
    EXPECT_FALSE(u.deSenha.contains(QStringLiteral("Segredo1"), Qt::CaseInsensitive));
    EXPECT_TRUE(EhHashSenha(u.deSenha)) << u.deSenha.toStdString();
    // The form of the stored value is worked out from the value and its flag together, since the
    // user was created with the flag at 0 and no password. The wrong password tried next differs
    // in its last character alone.
    EXPECT_TRUE(ConfereSenha(QStringLiteral("Segredo1"), u.deSenha, FormaSenhaArmazenada(u.deSenha, u.flCifrada)).confere);
    EXPECT_FALSE(ConfereSenha(QStringLiteral("Segredo2"), u.deSenha, FormaSenhaArmazenada(u.deSenha, u.flCifrada)).confere);
}

// Each failure leaves every table as it was, the file in place, and says why.
TEST_F(CadastrosCentral, FalhaEmQualquerSecaoNaoMudaNada) {
    const struct {
        const char* nome;
        QStringList linhas;
        const char* mensagem;
    } casos[] = {
        {"código que não é número na última seção", arquivoCompleto(QStringLiteral("X1;CONTA COOP;;D;")),
         "A linha 75 do arquivo de cadastros, seção [CONTAS ULMBROOK], tem o código \"X1\", que não é um número."},
        {"linha com outro número de valores", arquivoCompleto(QStringLiteral("4002;CONTA COOP;;")),
         "A linha 75 do arquivo de cadastros tem 3 valores; a primeira linha da seção [CONTAS ULMBROOK] tem 4."},
        {"valor de mais de 100 caracteres", arquivoCompleto(QStringLiteral("4002;") + QString(101, QLatin1Char('A')) + QStringLiteral(";;D;")),
         "A linha 75 do arquivo de cadastros tem um valor com mais de 100 caracteres."},
        {"senha maior que o campo do login",
         QStringList{QStringLiteral("[VACINA]"), QString(), QString(), QString(), QStringLiteral("[USUARIO]"),
                     QStringLiteral("5;a;b;NOME;senhacomdezesseis;"), QString(), QString(), QString()},
         "Senha do usuário 5 no arquivo de cadastros: O campo \"Senha\" aceita no máximo 15 caracteres."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Taken again for each case, before its file is written, so the comparison covers that run
        // alone.
        const QString antes = Estado();
        EscreveArquivo(c.linhas);
        try {
            Importa();
            // Reaching this line means nothing was thrown. An exception of another type is not
            // caught here and fails the test on its own.
            ADD_FAILURE() << "a importação não falhou";
        } catch (const EvdErro& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_TRUE(QFile::exists(arquivo));
        // A transaction left open would hide the problem from this connection and would get in the
        // way of the next case, so its end is checked apart from the data.
        EXPECT_FALSE(r.Conexao().InTransaction());
        EXPECT_EQ(Estado(), antes);
    }
}

TEST_F(CadastrosCentral, CancelarDesfazTudoEmSilencio) {
    EscreveArquivo(arquivoCompleto());
    const QString antes = Estado();
    // The callback refuses at the thirteenth section, when twelve have already been handed over.
    // The distinct exception type lets a caller tell a cancelled import from a failed one and show
    // no message.
    EXPECT_THROW(Importa([](int, const QString& cabecalho) { return cabecalho != QLatin1String("[USUARIO]"); }), EAbortSilencioso);
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_EQ(Estado(), antes);
}

TEST_F(CadastrosCentral, FormasDoArquivo) {
    // In the second case the line that starts with NULL loads nothing but sets the number of
    // values at three, which "601;;;" matches; its empty values then replace the old name with
    // NULL. In the first, the unknown section after the vaccines is passed over without an error.
    const struct {
        const char* nome;
        QStringList linhas;
        const char* fimLinha;
        const char* vacinas;
    } casos[] = {
        {"seção vazia: nada carregado, as vacinas da integradora inativas",
         {QStringLiteral("[VACINA]"), QString(), QString(), QString(), QStringLiteral("[OUTRA]"), QStringLiteral("1;2;")},
         "\r\n",
         "600,VELHA INTEGRADORA,I|601,ANTIGO NOME,I|650,DA GRANJA,A"},
        {"fim de linha LF e primeira linha NULL que ainda conta os valores",
         {QStringLiteral("[VACINA]"), QStringLiteral("NULL;a;b;"), QStringLiteral("601;;;"), QString(), QString(), QString()},
         "\n",
         "600,VELHA INTEGRADORA,I|601,-,-|650,DA GRANJA,A"},
        {"fim do arquivo logo após o cabeçalho: seção não lida",
         {QStringLiteral("[CAUSA]"), QStringLiteral("703;CAUSA;S;N;N;N;S;N;N;N;A;"), QString(), QString(), QString(), QStringLiteral("[VACINA]")},
         "\r\n",
         "600,VELHA INTEGRADORA,A|601,ANTIGO NOME,I|650,DA GRANJA,A"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database and each import is kept, so both vaccines go back to their
        // starting values first. The third case depends on it: its vaccine section is not read,
        // and 600 has to be found still active.
        r.Executa(QStringLiteral("UPDATE emrVacina SET flSituacao = 'A', nmVacina = 'VELHA INTEGRADORA' WHERE cdVacina = 600"));
        r.Executa(QStringLiteral("UPDATE emrVacina SET flSituacao = 'I', nmVacina = 'ANTIGO NOME' WHERE cdVacina = 601"));
        EscreveArquivo(c.linhas, c.fimLinha);
        Importa();
        // The file goes away even when a section was unknown or cut short, as none of these shapes
        // counts as a failure.
        EXPECT_FALSE(QFile::exists(arquivo));
        EXPECT_EQ(Linhas(QStringLiteral("SELECT cdVacina, nmVacina, flSituacao FROM emrVacina WHERE cdVacina >= 600 ORDER BY 1")), QString::fromUtf8(c.vacinas));
    }
    // the section before the header the file ends on was merged
    EXPECT_EQ(Valor(QStringLiteral("SELECT nmCausa FROM emrCausa WHERE cdCausa = 703")).toString(), QStringLiteral("CAUSA"));
}

}  // namespace
