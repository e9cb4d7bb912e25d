// The synchronisation exporter on a real database: the export of one farm in every mode, the
// rows worked out by hand field by field, the occurrence adjustments, the window filter, the
// multiplier edition's tables, the differential mode over the change log, and its failures.
#include "ArquivosCentraisTeste.h"
#include "central/CatalogoExportacao.h"
#include "central/ExportadorSync.h"
#include "central/GuidsSync.h"
#include "core/db/vdConnection.h"
#include "core/sql/Usuarios.h"
#include "core/util/Excecoes.h"
#include "core/util/SistemaIni.h"
#include "support/AmbienteTeste.h"
#include "support/RebanhoTeste.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <memory>

namespace {

// What one run left behind, read back from disk so that tests can look at it after the exporter is
// gone. The lines and the document stay empty when no file was created; tipo is the type after the
// run, which may differ from the one asked for.
struct TExportacao {
    bool exportou = false;
    QString registros, xml;
    QStringList linhas;
    QString documento;
    QString tipo;
    std::vector<std::pair<int, int>> passos;
};

TExportacao exporta(TvdConnection& c, const QString& pasta, const QString& tipo, const QDate& hoje, int produto = 10,
                    const QString& empresa = QStringLiteral("1")) {
    // The order of calls matters: the settings come first, then the file names, then the start
    // date worked out from the type, and last the export itself, which receives that date.
    QDir().mkpath(pasta);
    TExportadorSync e;
    e.SetTipoExportacao(tipo);
    e.SetNumeroSerie(QStringLiteral("123"));
    e.SetCodigoGranja(empresa);
    e.SetNomeGranja(QStringLiteral("GRANJA ") + empresa);
    e.SetFlSPS(QStringLiteral("C"));
    e.SetInicioSemana(QStringLiteral("1"));
    e.SetNumeroRelease(QStringLiteral("7.2.5.3"));
    e.SetCodigoSistema(10);
    e.SetCodigoProduto(produto);
    e.SetPasta(pasta);
    // The time is fixed along with the day, so the names do not depend on the clock.
    e.GeraNomesArquivos(QDateTime(hoje, QTime(10, 0, 0)));
    const QDate inicio = e.CalculaDataInicial(hoje);
    TExportacao r;
    r.exportou = e.Exporta(c, QStringLiteral("123"), [&r](int passo, int passos) { r.passos.emplace_back(passo, passos); }, inicio, empresa);
    // Read after Exporta, because a differential export of a farm never confirmed turns into "3"
    // on the way.
    r.tipo = e.TipoExportacao();
    r.registros = e.CaminhoArquivoRegistros();
    r.xml = e.CaminhoArquivoXML();
    // A differential run with nothing to send creates no files, and a test may still want to look
    // at the rest of the result.
    if (QFile::exists(r.registros)) r.linhas = linhasRegistro(r.registros);
    if (QFile::exists(r.xml)) r.documento = QString::fromUtf8(BytesArquivo(r.xml));
    return r;
}

// The row elements of a table's block in the document, each as one text.
QStringList elementosDoBloco(const QString& documento, const QString& plural, const QString& singular) {
    // The eight spaces and the CRLF are part of the search, so a tag of the same name at another
    // depth is not taken for the block. Only the first block is found when two share a tag.
    const qsizetype ini = documento.indexOf(QStringLiteral("        <") + plural + QStringLiteral(">\r\n"));
    const qsizetype fim = documento.indexOf(QStringLiteral("        </") + plural + QStringLiteral(">\r\n"));
    // A table without a block, or one that is not closed, gives an empty list.
    if (ini < 0 || fim < ini) return {};
    const QString bloco = documento.mid(ini, fim - ini);
    QStringList r;
    const QString abre = QStringLiteral("                <") + singular + QStringLiteral(">\r\n");
    // Splitting at the row's opening tag leaves the block's own tag as the first piece, which
    // mid(1) drops. Each other piece is cut at the closing tag, indented by 16 spaces; field lines
    // have 20 and close on the same line, so they are not cut.
    for (const QString& pedaco : bloco.split(abre).mid(1)) r << pedaco.section(QStringLiteral("                </"), 0, 0);
    return r;
}

// ---- one farm exported in full, then read by each test ---------------------------------------

class ExportacaoSync : public ::testing::Test {
protected:
    // Inserts rows with known values and exports the farm once into tudo, which most tests only
    // read. The tests that export again write to folders of their own and leave these rows as they
    // are, because the suite shares them.
    static void SetUpTestSuite() {
        amb = std::make_unique<TAmbienteTeste>();
        r = std::make_unique<TRebanhoTeste>(*amb);
        // The order counts: a row comes after the ones it names, such as entity 990 before sow
        // 950, the sow before farrowing 960, and the farrowing before its two piglets.
        for (const char* sql : {
                 // lot 1 has a history (first phase 3), lot 2 none
                 "INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada) VALUES (900, 1, 1, 4, '2024-07-01')",
                 "INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada) VALUES (901, 1, 1, 3, '2024-06-01')",
                 "INSERT INTO evdEntidade (cdEntidade, nmEntidade, GUID) VALUES (990, 'FORNECEDOR', '{ENT-990}')",
                 "INSERT INTO emrMatriz (cdMatriz, cdEmpresa, cdRaca, Id1, dtNascimento, dtEntrada, PesoEntrada, vlCompra, nuCiclos, "
                 "CicloEntrada, flEstadoReprodutivo, flSituacao, flMaeDeLeite, flMotivoEntrada, dtRegistro, Nome, cdEntidade, GUID) "
                 "VALUES (950, 1, 901, 'Ação^9', '2023-06-01', '2024-01-02', 125.5, 1200, 2, 1, 'G', 'A', 'N', 'C', "
                 "'2024-01-02 09:15:42', 'Estrela \"Boa\"', 990, '{MATRIZ-950}')",
                 "INSERT INTO emrParto (cdParto, cdEmpresa, cdMatriz, cdFuncionario, Ciclo, dtInicioParto, dtFimParto, horaInicioParto, "
                 "nuVivo, nuDoado, nuRecebido, nuNatimorto, nuMumificado, nuMortoAoNascer, nuLeitoesAbaixo, nuLeitoesEntre, "
                 "nuLeitoesAcima, PesoLeitegada, dtRegistro, cdLote, Obs, GUID) VALUES (960, 1, 950, 901, 3, '2024-05-10', '2024-05-10', "
                 "'1899-12-30 06:30:00', 11, 0, 0, 0, 0, 0, 2, 6, 3, 16.25, '2024-05-10 10:00:00', 1, 'a<b', '{PARTO-960}')",
                 "INSERT INTO emrMovAnimais (cdMovAnimais, cdEmpresa, cdLote, cdFase, flTipo, dtMovimentacao, dtRegistro, qtAnimais, "
                 "Peso, Valor, cdEntidade, GUID) VALUES (970, 1, 1, 3, 'C', '2024-06-01', '2024-06-01 11:22:33', 40, 250.75, 1234.5, "
                 "990, '{MOV-970}')",
                 // a mating with neither date nor registration time
                 "INSERT INTO emrCobertura (cdCobertura, cdEmpresa, cdMatriz) VALUES (980, 1, 950)",
                 // a mating dated before the three-month window but registered inside it
                 "INSERT INTO emrCobertura (cdCobertura, cdEmpresa, cdMatriz, dtCobertura, dtRegistro) VALUES (981, 1, 950, "
                 "'2024-03-01', '2024-07-01 09:00:00')",
                 // occurrences: a type 7 and a type 2 with the cause 13
                 "INSERT INTO emrOcorrencia (cdOcorrencia, cdEmpresa, cdTipoOcorrencia, cdMatriz, dtOcorrencia, dtRegistro, flAnimal, "
                 "cdCausa, cdCoberturaRelacionada) VALUES (985, 1, 7, 950, '2024-04-01', '2024-04-01 08:00:00', 'M', 5, NULL)",
                 "INSERT INTO emrOcorrencia (cdOcorrencia, cdEmpresa, cdTipoOcorrencia, cdMatriz, dtOcorrencia, dtRegistro, flAnimal, "
                 "cdCausa, cdPerdaReprodRelacionada) VALUES (986, 1, 2, 950, '2024-04-02', '2024-04-02 08:00:00', 'M', 13, 77)",
                 "INSERT INTO emrIntegracaoSistema (cdIntegracaoSistema, nmSistema, flIntegracaoDisponivel) VALUES (1, 'PARCEIRO', 'S')",
                 "INSERT INTO emrIntegracaoSistemaGranja (cdIntegracaoSistemaGranja, cdIntegracaoSistema, cdEmpresa, nmUsuario, deSenha, "
                 "accessToken, refreshToken, flSituacao, flTermoAceite, dtAtivacaoIntegracao, GUID) VALUES (1, 1, 1, 'usr', 'pw', "
                 "'tok123', NULL, 'A', 'S', '2024-02-01', '{INT-1}')",
                 "INSERT INTO emrIntegracaoSistemaGranja (cdIntegracaoSistemaGranja, cdIntegracaoSistema, cdEmpresa, accessToken) "
                 "VALUES (2, 1, 2, 'de-outra-granja')",
                 // users: one granted farm 1's item, one inactive, one without the item
                 "INSERT INTO evdUsuario (cdUsuario, cdSistema, nmUsuario, flStatus, flAtivo, email) VALUES (5, 10, 'MARIA', '0', 'S', "
                 "'maria@granja.br')",
                 "INSERT INTO evdUsuario (cdUsuario, cdSistema, nmUsuario, flStatus, flAtivo, email) VALUES (6, 10, 'JOSE', '0', 'N', NULL)",
                 "INSERT INTO evdUsuario (cdUsuario, cdSistema, nmUsuario, flStatus, flAtivo, email) VALUES (7, 10, 'ANA', '0', 'S', NULL)",
                 "INSERT INTO evdAcessoUsuario (cdUsuario, cdItemAcesso, flPermissao) VALUES (5, 3001, 'S')",
                 "INSERT INTO evdAcessoUsuario (cdUsuario, cdItemAcesso, flPermissao) VALUES (6, 3001, 'S')",
                 "INSERT INTO evdAcessoUsuario (cdUsuario, cdItemAcesso, flPermissao) VALUES (7, 3002, 'S')",
                 // a piglet sale's details, a vaccination per animal, a feed use
                 "INSERT INTO emrInfoVendaLeitao (cdInfoVendaLeitao, cdMovAnimais, PesoCarcacas, PercCarneMagra, PercBonificacao) "
                 "VALUES (1, 970, 95.5, 57.25, 3)",
                 "INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, dtLancamento, dtRegistro, qtVacina, flTipoLancamento, "
                 "GUID) VALUES (1, 1, '2024-06-05', '2024-06-05 10:00:00', 10, 'U', '{VAC-1}')",
                 "INSERT INTO emrLancamentoVacinaAnimal (cdLancametoVacinaAnimal, cdLancamentoVacina, cdMatriz, qtVacina, GUID) "
                 "VALUES (1, 1, 950, 2.5, '{VA-1}')",
                 "INSERT INTO efabRacao (cdRacao, nmRacao, flIntegradora) VALUES (7, 'Ração Inicial', 'N')",
                 "INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, cdRacao, cdFase, cdLote, flTipoLancamento, dtLancamento, "
                 "dtRegistro, qtRacao, GUID) VALUES (1, 1, 7, 3, 1, 'U', '2024-06-10', '2024-06-10 07:00:00', 120.5, '{LR-1}')",
                 // piglets of the multiplier edition on farrowing 960
                 "INSERT INTO emrLeitaoMULT (cdLeitao, cdParto, Id1, Sexo, PesoNascimento, cdEmpresa) VALUES (1, 960, 'L1', 'F', 1.45, 1)",
                 "INSERT INTO emrLeitaoMULT (cdLeitao, cdParto, Id1, Sexo, PesoNascimento, cdEmpresa) VALUES (2, 960, 'L2', 'M', 1.3, 1)",
             })
            r->Executa(QString::fromUtf8(sql));
        // Done after all the inserts, with everything asked for and a fixed day, so the header and
        // the contents are known beforehand.
        tudo = exporta(r->Conexao(), amb->Arquivo(QStringLiteral("tudo")), QStringLiteral("T"), QDate(2024, 9, 15));
    }
    static void TearDownTestSuite() {
        r.reset();
        amb.reset();
    }
    static std::unique_ptr<TAmbienteTeste> amb;
    static std::unique_ptr<TRebanhoTeste> r;
    static TExportacao tudo;
};
std::unique_ptr<TAmbienteTeste> ExportacaoSync::amb;
std::unique_ptr<TRebanhoTeste> ExportacaoSync::r;
TExportacao ExportacaoSync::tudo;

TEST_F(ExportacaoSync, TudoTemCabecalhoTabelasNaOrdemERodapeComAContagem) {
    ASSERT_TRUE(tudo.exportou);
    // The least that makes sense here is a header, one row and the trailer.
    ASSERT_GE(tudo.linhas.size(), 3);
    // The header keeps its parts in field 54, separated by #: month, serial and farm, name,
    // release, the SPS flag, the extent of the export and the start of the week. TUDO stands where
    // a limited export has its start date.
    EXPECT_EQ(campos(tudo.linhas.first()).value(53), QStringLiteral("2024/09#123-1#GRANJA 1#7.2.5.3#C#TUDO#1"));
    // The count in the trailer takes in the header and the trailer itself, so it equals the number
    // of lines in the file.
    EXPECT_EQ(tudo.linhas.last(), QStringLiteral("99^^%1").arg(tudo.linhas.size()));
    // the codes in the order of the steps, each table's lines together
    const std::vector<int> passos = CatalogoExportacao::Passos(10);
    // Holds the position of the previous line's table among the steps. Staying at it is allowed,
    // since a table has many lines; going back to a smaller one means that tables are mixed or out
    // of order.
    int posicao = 0;
    std::set<int> vistos;
    // Leaves out the first and the last line, which are the header and the trailer.
    for (const QString& l : tudo.linhas.mid(1, tudo.linhas.size() - 2)) {
        ASSERT_EQ(campos(l).size(), 60) << l.toStdString();
        EXPECT_EQ(campos(l).value(1), QStringLiteral("123-1"));
        const int codigo = campos(l).value(0).toInt();
        const auto it = std::find(passos.begin(), passos.end(), codigo);
        // An ASSERT, because the position worked out below means nothing for a code outside the
        // steps.
        ASSERT_NE(it, passos.end()) << codigo;
        EXPECT_GE(int(it - passos.begin()), posicao) << "code " << codigo << " out of order";
        posicao = int(it - passos.begin());
        vistos.insert(codigo);
    }
    for (int codigo : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 29, 30, 102, 103}) EXPECT_TRUE(vistos.count(codigo)) << codigo;
    EXPECT_FALSE(vistos.count(18));  // the piglets are the multiplier edition's
    // one row element per record line of every table but the goals
    for (int codigo : vistos) {
        // The goals go to the record file only, so there is no block to compare with.
        if (codigo == 29) continue;
        // Codes 13 and 26 both write a lancamentosRacao block and the helper reads the first of
        // them. The comparison works for both because the fixture has a single feed use, so each
        // block has one row; different numbers of rows would need a finer search.
        EXPECT_EQ(elementosDoBloco(tudo.documento, CatalogoExportacao::TagPlural(codigo), CatalogoExportacao::TagSingular(codigo)).size(),
                  linhasDoCodigo(tudo.linhas, codigo).size())
            << codigo;
    }
    EXPECT_FALSE(tudo.documento.contains(QLatin1String("<metas>")));
    const TResultadoXmllint x = Xmllint(tudo.xml);
    EXPECT_EQ(x.codigo, 0) << x.mensagens.toStdString();
    // one progress step per table step
    ASSERT_EQ(tudo.passos.size(), passos.size());
    // Steps are reported from 1 up to the total, once per table, including tables that have no
    // rows.
    for (size_t i = 0; i < passos.size(); ++i) EXPECT_EQ(tudo.passos[i], std::make_pair(int(i) + 1, int(passos.size())));
    // Of the three bits looked at, only the owner's may be set. The files contain the
    // integration's user, password and token, so neither the group nor others may read them.
    for (const QString& arquivo : {tudo.registros, tudo.xml})
        EXPECT_EQ(QFile::permissions(arquivo) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ReadUser),
                  QFileDevice::ReadUser);
}

TEST_F(ExportacaoSync, LinhasDeMatrizPartoMovimentacaoEUsuarioComoCalculadasAMao) {
    // The numbers in linhaEsperada count fields from 1, while campos() counts from 0. Decimals get
    // five places (125.5 becomes 125.50000) and dates are day, month, year and time without
    // seconds, so 09:15:42 becomes 091500. A caret inside the text turns into &#94;, because the
    // caret separates fields.
    comparaCampos(linhaDaChave(tudo.linhas, 5, QStringLiteral("950")),
                  linhaEsperada({{1, "5"}, {2, "123-1"}, {3, "950"}, {6, "901"}, {7, "2"}, {8, "1"}, {17, "990"}, {23, "125.50000"},
                                 {25, "1200.00000"}, {28, "01062023 000000"}, {29, "02012024 000000"}, {32, "02012024 091500"},
                                 {36, QString::fromUtf8("Ação&#94;9")}, {41, "G"}, {42, "A"}, {43, "N"}, {44, "C"},
                                 {50, "Estrela &#34;Boa&#34;"}, {55, "{MATRIZ-950}"}}));
    // Field 36 joins six counts with a # after each, so 11 born alive and five zeros give
    // 11#0#0#0#0#0#; field 37 does the same with the three weight classes. The < of the remark
    // stays as it is here, though the XML document escapes it.
    comparaCampos(linhaDaChave(tudo.linhas, 9, QStringLiteral("960")),
                  linhaEsperada({{1, "9"}, {2, "123-1"}, {3, "960"}, {4, "901"}, {8, "950"}, {12, "1"}, {15, "3"}, {25, "16.25000"},
                                 {28, "10052024 100000"}, {29, "10052024 000000"}, {30, "10052024 000000"}, {31, "30121899 063000"},
                                 {36, "11#0#0#0#0#0#"}, {37, "2#6#3#"}, {50, "a<b"}, {55, "{PARTO-960}"}}));
    // The registration at 11:22:33 loses its seconds here too, while the movement's own date has
    // no time and gets zeros.
    comparaCampos(linhaDaChave(tudo.linhas, 3, QStringLiteral("970")),
                  linhaEsperada({{1, "3"}, {2, "123-1"}, {3, "970"}, {5, "1"}, {6, "3"}, {8, "40"}, {17, "990"}, {23, "250.75000"},
                                 {24, "1234.50000"}, {28, "01062024 112200"}, {29, "01062024 000000"}, {41, "C"}, {55, "{MOV-970}"}}));
    const QStringList usuarios = linhasDoCodigo(tudo.linhas, 103);
    // MARIA is active and has item 3001. JOSE has the item but is inactive, and ANA is active but
    // has 3002.
    ASSERT_EQ(usuarios.size(), 1);  // neither the inactive user nor the one without the farm's item
    comparaCampos(usuarios.first(), linhaEsperada({{1, "103"}, {2, "123-1"}, {3, "5"}, {4, "10"}, {41, "S"}, {42, "S"}, {59, "MARIA"},
                                                   {60, "maria@granja.br"}}));
    const QStringList integracoes = linhasDoCodigo(tudo.linhas, 102);
    ASSERT_EQ(integracoes.size(), 1);  // farm 2's stays out
    // Field 54 joins the two tokens with #. The refresh token is null, so nothing follows the
    // separator.
    comparaCampos(integracoes.first(), linhaEsperada({{1, "102"}, {2, "123-1"}, {3, "1"}, {4, "1"}, {28, "01022024 000000"},
                                                      {41, "A"}, {42, "S"}, {54, "tok123#"}, {55, "{INT-1}"}, {59, "usr"}, {60, "pw"}}));
}

TEST_F(ExportacaoSync, ElementosDaMatrizComGuidsNoLugarDosCodigos) {
    const QStringList partos = elementosDoBloco(tudo.documento, QStringLiteral("partos"), QStringLiteral("parto"));
    // Searched by GUID, because the herd fixture has farrowings of its own in the same block.
    const auto parto = std::find_if(partos.begin(), partos.end(), [](const QString& e) { return e.contains(QLatin1String("{PARTO-960}")); });
    ASSERT_NE(parto, partos.end());
    // The test does not choose the lot's GUID, so the expected one is read back from the table.
    QSqlQuery q = r->Conexao().Executa(QStringLiteral("SELECT GUID FROM emrLote WHERE cdLote = 1"));
    ASSERT_TRUE(q.next());
    const QString guidLote = q.value(0).toString();
    EXPECT_TRUE(parto->contains(QStringLiteral("<guidMatriz>{MATRIZ-950}</guidMatriz>")));
    EXPECT_TRUE(parto->contains(QStringLiteral("<guidLote>") + guidLote + QStringLiteral("</guidLote>")));
    // The document escapes the < that the record file keeps, otherwise it would not be well
    // formed.
    EXPECT_TRUE(parto->contains(QStringLiteral("<Obs>a&#x3c;b</Obs>")));
    EXPECT_TRUE(parto->contains(QStringLiteral("<nuVivo>11</nuVivo>")));
    EXPECT_TRUE(parto->contains(QStringLiteral("<horaInicioParto>1899-12-30T06:30:00</horaInicioParto>")));
    // A row is identified by GUID in the document, so its numeric key is left out. The operation
    // belongs to the differential mode and is absent from a complete export.
    EXPECT_FALSE(parto->contains(QLatin1String("<cdParto>")));
    EXPECT_FALSE(parto->contains(QLatin1String("<operacao>")));
    const QStringList movs = elementosDoBloco(tudo.documento, QStringLiteral("movanimais"), QStringLiteral("movimentacao"));
    EXPECT_TRUE(std::any_of(movs.begin(), movs.end(), [](const QString& e) {
        // Numbers go out without padding here: 250.75, where the record file has 250.75000.
        return e.contains(QLatin1String("<guidEntidade>{ENT-990}</guidEntidade>")) && e.contains(QLatin1String("<Peso>250.75</Peso>"));
    }));
    EXPECT_TRUE(tudo.documento.contains(QStringLiteral("        <guidGranja>{")));
}

TEST_F(ExportacaoSync, SelecoesEspeciaisDeVendaDeLeitoesVacinaPorAnimalEUsoDeRacao) {
    // The details of a piglet sale were inserted without a GUID; field 55 takes the one of
    // movement 970, which field 4 names by its code.
    comparaCampos(linhaDaChave(tudo.linhas, 16, QStringLiteral("1")),
                  linhaEsperada({{1, "16"}, {2, "123-1"}, {3, "1"}, {4, "970"}, {23, "95.50000"}, {24, "57.25000"}, {25, "3.00000"},
                                 {55, "{MOV-970}"}}));
    // A vaccination per animal has its own GUID in field 55, and the quantity 2.5 appears with
    // five decimals.
    comparaCampos(linhaDaChave(tudo.linhas, 17, QStringLiteral("1")),
                  linhaEsperada({{1, "17"}, {2, "123-1"}, {3, "1"}, {4, "950"}, {23, "2.50000"}, {55, "{VA-1}"}}));
    // the feed use goes out twice: as the use (13) and as a feed launching (26), each in a block of its own
    const std::map<int, QString> uso{{1, "13"}, {2, "123-1"}, {3, "1"}, {4, "7"}, {5, "3"}, {6, "1"}, {23, "120.50000"},
                                     {28, "10062024 070000"}, {29, "10062024 000000"}, {55, "{LR-1}"}};
    comparaCampos(linhaDaChave(tudo.linhas, 13, QStringLiteral("1")), linhaEsperada(uso));
    // The same row under code 26 also carries its launching type in field 41, which the line of
    // code 13 does not have.
    EXPECT_EQ(campos(linhaDaChave(tudo.linhas, 26, QStringLiteral("1"))).value(40), QStringLiteral("U"));
    EXPECT_EQ(tudo.documento.count(QStringLiteral("        <lancamentosRacao>\r\n")), 2);
    // The feed itself goes out under code 33, so the 7 in the feed use can be resolved by whoever
    // reads the file.
    EXPECT_EQ(campos(linhaDaChave(tudo.linhas, 33, QStringLiteral("7"))).value(58), QString::fromUtf8("Ração Inicial"));
    const QStringList vacinas = elementosDoBloco(tudo.documento, QStringLiteral("lancamentosVacinaAnimal"), QStringLiteral("lancamento"));
    // This block is separate from the farm's vaccinations in general, and the animal is given by
    // the sow's GUID.
    ASSERT_EQ(vacinas.size(), 1);
    EXPECT_TRUE(vacinas.first().contains(QLatin1String("<guidMatriz>{MATRIZ-950}</guidMatriz>")));
}

TEST_F(ExportacaoSync, MetasUmaLinhaPorColunaSemDocumento) {
    const QStringList metas = linhasDoCodigo(tudo.linhas, 29);
    // The condition 1 = 2 returns no row but still describes the columns, so the count follows the
    // table if a goal is added to it.
    QSqlQuery q = r->Conexao().Executa(QStringLiteral("SELECT a.* FROM emrMetaSuino a WHERE 1 = 2"));
    // every column but the key, the farm and the colour settings; then nmEntidade and operacao
    const int colunas = q.record().count();
    // Five columns are left out, the ones listed at the end of the test, and two lines are added,
    // for nmEntidade and operacao.
    EXPECT_EQ(metas.size(), colunas - 5 + 2);
    std::map<QString, QString> porNome;
    // Each goal is found by the name in field 36. The line of the operation has no name and ends
    // up under the empty key; a null and an empty QString compare equal, so porNome[QString()]
    // finds it.
    for (const QString& l : metas) porNome[campos(l).value(35)] = l;
    comparaCampos(porNome[QStringLiteral("DIASGESTACAO_R")],
                  linhaEsperada({{1, "29"}, {2, "123-1"}, {23, "114.90000"}, {36, "DIASGESTACAO_R"}}));
    // Whole numbers get the five decimals too. PEABORTO_R shows that a goal without a value still
    // has its line, with field 23 empty.
    comparaCampos(porNome[QStringLiteral("IDCIO_R")], linhaEsperada({{1, "29"}, {2, "123-1"}, {23, "5.00000"}, {36, "IDCIO_R"}}));
    comparaCampos(porNome[QStringLiteral("PEABORTO_R")], linhaEsperada({{1, "29"}, {2, "123-1"}, {36, "PEABORTO_R"}}));
    // the operation's line: field 55 only (no operation outside the differential mode)
    comparaCampos(porNome[QString()], linhaEsperada({{1, "29"}, {2, "123-1"}}));
    for (const char* fora : {"CDMETASUINO", "CDEMPRESA", "FLUTILIZACORMETAMIREL", "CORACIMAMETA", "CORABAIXOMETA"})
        EXPECT_EQ(porNome.count(QString::fromLatin1(fora)), 0u) << fora;
}

TEST_F(ExportacaoSync, OcorrenciaTipo7VaiComo3ETipo2ComCausa13ComCausa1) {
    const QStringList tipo7 = campos(linhaDaChave(tudo.linhas, 7, QStringLiteral("985")));
    // Guards the direct indexing below, which would go out of range if the line were not found.
    ASSERT_EQ(tipo7.size(), 60);
    // Occurrence 985 was stored with type 7 and cause 5. Only the type changes on the way out, to
    // 3, and the cause stays.
    EXPECT_EQ(tipo7[3], QStringLiteral("3"));
    EXPECT_EQ(tipo7[4], QStringLiteral("5"));
    EXPECT_EQ(tipo7[9], QString());
    const QStringList causa13 = campos(linhaDaChave(tudo.linhas, 7, QStringLiteral("986")));
    ASSERT_EQ(causa13.size(), 60);
    // Occurrence 986 is the opposite case: type 2 stays, and cause 13 goes out as 1.
    EXPECT_EQ(causa13[3], QStringLiteral("2"));
    EXPECT_EQ(causa13[4], QStringLiteral("1"));
    EXPECT_EQ(causa13[9], QStringLiteral("77"));  // the related loss when there is no related mating
    // the seeded reproductive occurrences keep their own type
    const QStringList cio = campos(linhaDaChave(tudo.linhas, 7, QString::number(r->OcoRepCioM1)));
    EXPECT_EQ(cio.value(3), QStringLiteral("3"));
}

TEST_F(ExportacaoSync, LoteSemHistoricoUsuarioInativoELinhaSemDatasFicamFora) {
    const QStringList lotes = linhasDoCodigo(tudo.linhas, 1);
    // Lot 2 has no history and is left out, even from a complete export.
    ASSERT_EQ(lotes.size(), 1);
    EXPECT_EQ(campos(lotes.first()).value(2), QStringLiteral("1"));
    // The first phase is chosen by date, not by key or order of insertion: record 901 entered
    // phase 3 on 01/06/2024, a month before record 900 entered phase 4.
    EXPECT_EQ(campos(lotes.first()).value(3), QStringLiteral("3"));  // its first phase
    // Mating 980 has neither a date nor a registration time and is dropped although everything was
    // asked for. Mating 981, on the same sow, has both and stays.
    EXPECT_TRUE(linhaDaChave(tudo.linhas, 6, QStringLiteral("980")).isEmpty());
    EXPECT_FALSE(linhaDaChave(tudo.linhas, 6, QStringLiteral("981")).isEmpty());
    const QStringList elementos = elementosDoBloco(tudo.documento, QStringLiteral("usuarios"), QStringLiteral("usuario"));
    ASSERT_EQ(elementos.size(), 1);
    EXPECT_TRUE(elementos.first().contains(QLatin1String("<nmUsuario>MARIA</nmUsuario>")));
}

// Three months back from 15/09/2024: from 01/06/2024, by the row's date or its registration.
TEST_F(ExportacaoSync, TresMesesComecaNoPrimeiroDiaTresMesesAtras) {
    // Exports the same database again into another folder, so the result can be compared with the
    // complete one.
    const TExportacao tres = exporta(r->Conexao(), amb->Arquivo(QStringLiteral("tres")), QStringLiteral("3"), QDate(2024, 9, 15));
    ASSERT_TRUE(tres.exportou);
    // The month in the header is that of the start date, 2024/06, and the date itself stands where
    // the complete export has TUDO.
    EXPECT_EQ(campos(tres.linhas.first()).value(53), QStringLiteral("2024/06#123-1#GRANJA 1#7.2.5.3#C#01/06/2024#1"));
    EXPECT_TRUE(linhaDaChave(tres.linhas, 6, QString::number(r->CobM1C1)).isEmpty());  // dated and registered in February
    EXPECT_FALSE(linhaDaChave(tres.linhas, 6, QStringLiteral("981")).isEmpty());         // registered in July
    EXPECT_FALSE(linhaDaChave(tres.linhas, 6, QString::number(r->CobM1C2a)).isEmpty());  // dated in July
    // Farrowing 960 is dated and registered on 10/05/2024, so neither date brings it into the
    // window.
    EXPECT_TRUE(linhaDaChave(tres.linhas, 9, QStringLiteral("960")).isEmpty());
    EXPECT_EQ(tres.linhas.last(), QStringLiteral("99^^%1").arg(tres.linhas.size()));
    // The trailer counts the filtered lines, and there must be fewer than in the complete export.
    EXPECT_LT(tres.linhas.size(), tudo.linhas.size());
}

TEST_F(ExportacaoSync, EdicaoMultiplicadoraAcrescentaOsLeitoes) {
    // Product 12 is the multiplier edition; the default 10 leaves the piglets out, as the first
    // test checks with code 18.
    const TExportacao mult = exporta(r->Conexao(), amb->Arquivo(QStringLiteral("mult")), QStringLiteral("T"), QDate(2024, 9, 15), 12);
    ASSERT_TRUE(mult.exportou);
    const QStringList leitoes = linhasDoCodigo(mult.linhas, 18);
    ASSERT_EQ(leitoes.size(), 2);
    EXPECT_EQ(campos(leitoes[0]).value(2), QStringLiteral("1"));
    // A piglet has no sow of its own here; field 4 points to its farrowing, 960, and the birth
    // weight is in field 23.
    EXPECT_EQ(campos(leitoes[0]).value(3), QStringLiteral("960"));
    EXPECT_EQ(campos(leitoes[0]).value(22), QStringLiteral("1.45000"));
    EXPECT_GT(mult.linhas.size(), tudo.linhas.size());
    EXPECT_EQ(mult.linhas.last(), QStringLiteral("99^^%1").arg(mult.linhas.size()));
    // The progress follows the longer list of this edition, so a progress bar has to take its
    // total from Passos(12).
    EXPECT_EQ(mult.passos.size(), CatalogoExportacao::Passos(12).size());
    EXPECT_EQ(elementosDoBloco(mult.documento, QStringLiteral("leitoes"), QStringLiteral("leitao")).size(), 2);
}

// The sows' GUIDs come in one read of the farm's sows, a sow of another farm in one read of her
// own, remembered; the lists of causes, breeds, entities, employees and lots are read at the start.
TEST_F(ExportacaoSync, GuidsDasMatrizesNumaLeituraSoENaoUmaPorLinha) {
    // Counts the reads instead of timing them. One read per exported row would give correct GUIDs
    // too, so only the counter can show the difference.
    TGuidsSync g(r->Conexao(), 1);
    const int inicio = g.Leituras();
    EXPECT_EQ(inicio, 6);
    EXPECT_TRUE(g.GuidGranja().startsWith(QLatin1Char('{')));
    EXPECT_EQ(g.Guid(QStringLiteral("cdMatriz"), QStringLiteral("950")), QStringLiteral("{MATRIZ-950}"));
    for (int m : {r->M1, r->M2, r->M3}) EXPECT_TRUE(g.Guid(QStringLiteral("cdMatriz"), QString::number(m))) << m;
    // Four sows of the farm cost one read in all, and the farm's own GUID cost none beyond those
    // made at the start.
    EXPECT_EQ(g.Leituras(), inicio + 1);
    EXPECT_TRUE(g.Guid(QStringLiteral("cdMatriz"), QString::number(r->M201)));  // farm 2's
    EXPECT_TRUE(g.Guid(QStringLiteral("cdMatriz"), QString::number(r->M201)));
    EXPECT_FALSE(g.Guid(QStringLiteral("cdMatriz"), QStringLiteral("99999")));
    EXPECT_FALSE(g.Guid(QStringLiteral("cdMatriz"), QStringLiteral("99999")));
    // Farm 2's sow costs one read and the unknown code another; asking again for either costs
    // nothing. An answer of "not found" is therefore remembered as well, which gives 1 + 1 + 1 =
    // 3.
    EXPECT_EQ(g.Leituras(), inicio + 3);
    // cdLote2 is looked up among the lots, although it is another column name.
    EXPECT_TRUE(g.Guid(QStringLiteral("cdLote2"), QStringLiteral("1")));
    EXPECT_EQ(g.Guid(QStringLiteral("cdEntidade"), QStringLiteral("990")), QStringLiteral("{ENT-990}"));
    // Lot 99 is not in the list read at the start, and that settles it without a query. cdSala has
    // no GUID to offer and does not reach the database either.
    EXPECT_FALSE(g.Guid(QStringLiteral("cdLote"), QStringLiteral("99")));
    EXPECT_FALSE(g.Guid(QStringLiteral("cdSala"), QStringLiteral("1")));
    EXPECT_EQ(g.Leituras(), inicio + 3);
}

// ---- databases changed by the test -----------------------------------------------------------

class ExportacaoSyncBanco : public ::testing::Test {
protected:
    // These members are not static: each test gets a database of its own, since the tests drop
    // tables and write to the change log. The environment is declared before the herd, which is
    // built on it, so it is also destroyed after it.
    TAmbienteTeste amb;
    // Starts with the basic records only, which leaves each test to supply the history it needs.
    TRebanhoTeste r{amb, TRebanhoInicial::SoCadastros};
    QString pasta = amb.Arquivo(QStringLiteral("exportacao"));

    QString guidGranja(int empresa) {
        QSqlQuery q = r.Conexao().Executa(QStringLiteral("SELECT GUID FROM emrEmpresa WHERE cdEmpresa = %1").arg(empresa));
        // A farm that does not exist gives an empty text.
        return q.next() ? q.value(0).toString().trimmed() : QString();
    }
    // A change-log entry written as the program writes it, at a given time.
    void log(int empresa, const QString& tabela, const QString& operacao, const QString& chave, const QString& guid,
             const QDateTime& quando) {
        // The time is passed in explicitly, so the entries can be placed before or after a
        // confirmation whatever the clock says.
        r.Conexao().ExecutaComando(SQLGravaLog(QString::number(empresa), {}, guid, chave, tabela, QStringLiteral("teste"), operacao,
                                               QStringLiteral("0"), quando));
    }
    // The farm's synchronisation confirmed at the time of a log entry.
    void confirma(int empresa, const QDateTime& quando) {
        log(empresa, QStringLiteral("emrRaca"), QStringLiteral("A"), QStringLiteral("901"), {}, quando);
        // The stamp equals the time of the entry just written, so that entry does not count as
        // later than the confirmation. The text holds whole seconds; the times used here have no
        // fraction that could be lost.
        GravaIniSistema(QStringLiteral("SyncKestra"), guidGranja(empresa), quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    }
};

TEST_F(ExportacaoSyncBanco, DiferencialNuncaConfirmadoExportaTresMeses) {
    // No call to confirma(), so there is no point in time from which a difference could be taken.
    const TExportacao e = exporta(r.Conexao(), pasta, QStringLiteral("D"), QDate(2024, 9, 15));
    ASSERT_TRUE(e.exportou);
    // The exporter itself reports the type it really used; whoever records the export has to read
    // it afterwards.
    EXPECT_EQ(e.tipo, QStringLiteral("3"));
    EXPECT_EQ(campos(e.linhas.first()).value(53), QStringLiteral("2024/06#123-1#GRANJA 1#7.2.5.3#C#01/06/2024#1"));
    // The rows come from the tables and not from the log, so they carry no operation.
    EXPECT_FALSE(e.documento.contains(QLatin1String("<operacao>")));
}

TEST_F(ExportacaoSyncBanco, DiferencialSemNadaDepoisDaConfirmacaoNaoCriaArquivo) {
    // The log does have an entry, but none later than the stamp.
    confirma(1, QDateTime(QDate(2024, 9, 1), QTime(10, 0, 0)));
    const TExportacao e = exporta(r.Conexao(), pasta, QStringLiteral("D"), QDate(2024, 9, 15));
    EXPECT_FALSE(e.exportou);
    // The decision comes before the files are opened, so there is no empty file to clean up.
    EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty());
}

TEST_F(ExportacaoSyncBanco, DiferencialEnviaInclusaoAlteracaoEExclusaoEmOrdemDoLog) {
    // logged before the confirmation: not sent again
    r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada) VALUES (3, 1, 2, 3, "
                             "'2024-06-01')"));
    // A change of 1 August, a month before the confirmation. Lot 1 must not appear in the result.
    log(1, QStringLiteral("emrLote"), QStringLiteral("A"), QStringLiteral("1"), {}, QDateTime(QDate(2024, 8, 1), QTime(9, 0, 0)));
    confirma(1, QDateTime(QDate(2024, 9, 1), QTime(10, 0, 0)));
    // A lot without a history is not exported, so the lots here get one. If it were missing, a lot
    // would be absent for that reason and the test would prove nothing about the log.
    r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada) VALUES (1, 1, 1, 3, "
                             "'2024-06-01')"));
    r.Executa(QStringLiteral("INSERT INTO emrLote (cdLote, cdEmpresa, nmLote, flSituacao, GUID) VALUES (10, 1, 'NOVO', 'A', '{L10}')"));
    r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada) VALUES (2, 1, 10, 4, "
                             "'2024-09-02')"));
    log(1, QStringLiteral("emrLote"), QStringLiteral("I"), QStringLiteral("10"), QStringLiteral("{L10}"),
        QDateTime(QDate(2024, 9, 2), QTime(8, 0, 0)));
    // Renamed before the export runs. Both entries for lot 10 read the row as it is now, so the
    // insertion also shows NOVO NOME.
    r.Executa(QStringLiteral("UPDATE emrLote SET nmLote = 'NOVO NOME' WHERE cdLote = 10"));
    log(1, QStringLiteral("emrLote"), QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("{L10}"),
        QDateTime(QDate(2024, 9, 2), QTime(8, 5, 0)));
    // lot 2 deleted, and a sow of farm 1
    log(1, QStringLiteral("emrLote"), QStringLiteral("E"), QStringLiteral("2"), QStringLiteral("{L2}"),
        QDateTime(QDate(2024, 9, 3), QTime(7, 0, 0)));
    // Sow 55 has no row in this database, only this entry. A deletion can be sent from the log
    // alone, which is why the entry has to hold the GUID.
    log(1, QStringLiteral("emrMatriz"), QStringLiteral("E"), QStringLiteral("55"), QStringLiteral("{M55}"),
        QDateTime(QDate(2024, 9, 3), QTime(7, 30, 0)));
    // the farm's goals changed
    QSqlQuery m = r.Conexao().Executa(QStringLiteral("SELECT cdMetaSuino FROM emrMetaSuino WHERE cdEmpresa = 1"));
    // The goals' key is not chosen by the test, so it is read before the change is logged.
    ASSERT_TRUE(m.next());
    log(1, QStringLiteral("emrMetaSuino"), QStringLiteral("A"), m.value(0).toString(), {}, QDateTime(QDate(2024, 9, 4), QTime(6, 0, 0)));
    // a deletion on farm 2 is not farm 1's
    log(2, QStringLiteral("emrLote"), QStringLiteral("E"), QStringLiteral("20"), QStringLiteral("{L20}"),
        QDateTime(QDate(2024, 9, 3), QTime(7, 45, 0)));

    const TExportacao e = exporta(r.Conexao(), pasta, QStringLiteral("D"), QDate(2024, 9, 15));
    ASSERT_TRUE(e.exportou);
    EXPECT_EQ(e.tipo, QStringLiteral("D"));
    // DIFF takes the place of the start date, and the month is that of the export day, not of the
    // confirmation.
    EXPECT_EQ(campos(e.linhas.first()).value(53), QStringLiteral("2024/09#123-1#GRANJA 1#7.2.5.3#C#DIFF#1"));
    const QStringList lotes = elementosDoBloco(e.documento, QStringLiteral("lotes"), QStringLiteral("lote"));
    // Three elements: the insertion and the change of lot 10, then the deletion of lot 2. Lot 1
    // was logged too early, and lot 20 belongs to farm 2.
    ASSERT_EQ(lotes.size(), 3) << e.documento.toStdString();
    EXPECT_TRUE(lotes[0].contains(QLatin1String("<nmLote>NOVO NOME</nmLote>")));
    EXPECT_TRUE(lotes[0].contains(QLatin1String("<operacao>I</operacao>")));
    EXPECT_TRUE(lotes[0].contains(QLatin1String("<dtLog>2024-09-02T08:00:00</dtLog>")));
    // Phase 4 is the one in the only history row of lot 10.
    EXPECT_TRUE(lotes[0].contains(QLatin1String("<cdFaseCriacaoLote>4</cdFaseCriacaoLote>")));
    EXPECT_TRUE(lotes[1].contains(QLatin1String("<operacao>U</operacao>")));
    EXPECT_TRUE(lotes[1].contains(QLatin1String("<dtLog>2024-09-02T08:05:00</dtLog>")));
    // The indentation of a field inside a row element, needed because the whole element is
    // compared.
    const QString pad(20, QLatin1Char(' '));
    // A deletion has three fields and nothing else. Lot 2 is still in the table here, yet its name
    // does not show, so the element is made from the log entry and not from the row.
    EXPECT_EQ(lotes[2], pad + QStringLiteral("<guid>{L2}</guid>\r\n") + pad + QStringLiteral("<operacao>D</operacao>\r\n") + pad +
                            QStringLiteral("<dtLog>2024-09-03T07:00:00</dtLog>\r\n"));
    // the record file has the three lot lines and the deleted sow with her GUID and the log time
    EXPECT_EQ(linhasDoCodigo(e.linhas, 1).size(), 3);
    const QStringList matrizes = linhasDoCodigo(e.linhas, 5);
    ASSERT_EQ(matrizes.size(), 1);
    // The deleted sow's line has no key in field 3, just the time of the log in field 32 and her
    // GUID in field 55.
    comparaCampos(matrizes.first(), linhaEsperada({{1, "5"}, {2, "123-1"}, {32, "03092024 073000"}, {55, "{M55}"}}));
    EXPECT_FALSE(e.documento.contains(QLatin1String("{L20}")));
    // the changed goals go whole, their operation where the goals rule puts the GUID; the log's number and time are no goals
    const QStringList metas = linhasDoCodigo(e.linhas, 29);
    ASSERT_FALSE(metas.isEmpty());
    std::map<QString, QString> metaPorNome;
    for (const QString& l : metas) metaPorNome[campos(l).value(35)] = l;
    // A change to the goals is logged once for the whole row, and all its columns are sent again
    // as separate lines.
    EXPECT_EQ(campos(metaPorNome[QStringLiteral("DIASGESTACAO_R")]).value(22), QStringLiteral("114.90000"));
    // The nameless line carries the operation in field 55. In a complete export the same line is
    // there with that field empty.
    EXPECT_EQ(campos(metaPorNome[QString()]).value(54), QStringLiteral("U"));
    // The query for this mode brings the log's number and time along as columns, and these must
    // not be taken for goals.
    EXPECT_EQ(metaPorNome.count(QStringLiteral("CDLOG")) + metaPorNome.count(QStringLiteral("DTLOG")), 0u);
    const TResultadoXmllint x = Xmllint(e.xml);
    EXPECT_EQ(x.codigo, 0) << x.mensagens.toStdString();
}

TEST_F(ExportacaoSyncBanco, MudancaEmOutraGranjaAindaDaArquivoAEstaGranja) {
    confirma(1, QDateTime(QDate(2024, 9, 1), QTime(10, 0, 0)));
    // The entry is later than farm 1's confirmation but belongs to farm 2. It is enough for the
    // file to be created, so the test for something new does not look at the farm.
    log(2, QStringLiteral("emrLote"), QStringLiteral("I"), QStringLiteral("20"), {}, QDateTime(QDate(2024, 9, 2), QTime(8, 0, 0)));
    const TExportacao e = exporta(r.Conexao(), pasta, QStringLiteral("D"), QDate(2024, 9, 15));
    EXPECT_TRUE(e.exportou);
    EXPECT_TRUE(QFile::exists(e.registros));
    // The file is complete, with a trailer whose count matches its lines.
    EXPECT_EQ(e.linhas.last(), QStringLiteral("99^^%1").arg(e.linhas.size()));
}

TEST_F(ExportacaoSyncBanco, TabelaAusenteFicaDeForaEmSilencio) {
    // Code 19 reads this table and is a step of product 12, so the export does meet the absent
    // table.
    r.Executa(QStringLiteral("DROP TABLE emrInspecaoMult"));
    const TExportacao e = exporta(r.Conexao(), pasta, QStringLiteral("T"), QDate(2024, 9, 15), 12);
    ASSERT_TRUE(e.exportou);
    EXPECT_TRUE(linhasDoCodigo(e.linhas, 19).isEmpty());
    // The skipped table is not counted, and the trailer still agrees with the file.
    EXPECT_EQ(e.linhas.last(), QStringLiteral("99^^%1").arg(e.linhas.size()));
}

TEST_F(ExportacaoSyncBanco, SelecaoEspecialQueFalhaEncerraSemRodapeComDocumentoBemFormado) {
    // Unlike the table of the test before, this one is read by a special selection, and its
    // absence ends the export with an error.
    r.Executa(QStringLiteral("DROP TABLE emrIntegracaoSistemaGranja"));
    QDir().mkpath(pasta);
    // Set up by hand instead of through exporta(), because the exception would leave that function
    // before it returned the paths, and both files are examined afterwards.
    TExportadorSync e;
    e.SetTipoExportacao(QStringLiteral("T"));
    e.SetNumeroSerie(QStringLiteral("123"));
    e.SetCodigoGranja(QStringLiteral("1"));
    e.SetCodigoSistema(10);
    e.SetPasta(pasta);
    e.GeraNomesArquivos();
    try {
        e.Exporta(r.Conexao(), QStringLiteral("123"), {}, e.CalculaDataInicial(), QStringLiteral("1"));
        FAIL() << "exported";
    } catch (const EAbortSilencioso&) {
        FAIL() << "silent";
    } catch (const EvdErro& ex) {
        EXPECT_EQ(ex.Mensagem(), QStringLiteral("Falha na exportação, favor tentar novamente!"));
    }
    const QStringList linhas = linhasRegistro(e.CaminhoArquivoRegistros());
    ASSERT_FALSE(linhas.isEmpty());
    // The absent trailer is how a reader can tell that the record file is incomplete, although the
    // lines before the failure are there.
    EXPECT_FALSE(linhas.last().startsWith(QLatin1String("99^^")));
    EXPECT_FALSE(linhasDoCodigo(linhas, 30).isEmpty());  // the breeds came before
    const QString documento = QString::fromUtf8(BytesArquivo(e.CaminhoArquivoXML()));
    EXPECT_TRUE(documento.contains(QLatin1String("<racas>")));
    // The block that failed leaves not even an opening tag, and the users, which come later, are
    // not reached.
    EXPECT_FALSE(documento.contains(QLatin1String("integracoes")));
    EXPECT_FALSE(documento.contains(QLatin1String("usuarios")));
    // The open elements are closed on the way out of the failure, so the document can still be
    // parsed, unlike the record file, which shows its interruption.
    EXPECT_TRUE(documento.endsWith(QStringLiteral("    </granja>\r\n  </granjas>\r\n</mirel>\r\n")));
    const TResultadoXmllint x = Xmllint(e.CaminhoArquivoXML());
    EXPECT_EQ(x.codigo, 0) << x.mensagens.toStdString();
}

TEST_F(ExportacaoSyncBanco, CancelamentoParaSemMensagemEFechaODocumento) {
    QDir().mkpath(pasta);
    // By hand again, since the files are read after the exception.
    TExportadorSync e;
    e.SetTipoExportacao(QStringLiteral("T"));
    e.SetNumeroSerie(QStringLiteral("123"));
    e.SetCodigoGranja(QStringLiteral("1"));
    e.SetPasta(pasta);
    e.GeraNomesArquivos();
    EXPECT_THROW(e.Exporta(r.Conexao(), QStringLiteral("123"),
                           [](int passo, int) {
                               // Throwing from the progress callback is how a user's cancellation
                               // reaches the exporter. At step 5 some tables are already written,
                               // so both files have contents.
                               if (passo == 5) throw EAbortSilencioso();
                           },
                           e.CalculaDataInicial(), QStringLiteral("1")),
                 EAbortSilencioso);
    // As after a failure, there is no trailer in the record file, while the document is closed
    // properly.
    EXPECT_FALSE(linhasRegistro(e.CaminhoArquivoRegistros()).last().startsWith(QLatin1String("99^^")));
    EXPECT_EQ(Xmllint(e.CaminhoArquivoXML()).codigo, 0);
}

}  // namespace
