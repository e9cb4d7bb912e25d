// What Hollerin decides without a window: its command line and edition, the details and kinds of
// the files it restores, the dialog's filters and the backup files' association for the user.
#include "core/util/IniFile.h"
#include "programs/hollerin/ArgumentoHollerin.h"
#include "programs/hollerin/AssociacaoCopias.h"
#include "programs/hollerin/RestauracaoHollerin.h"
#include "programs/hollerin/TextosHollerin.h"
#include "support/AmbienteTeste.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using TTipo = TArgumentoHollerin::TTipo;

// A leading dash and letter case make no difference to the switches: "S", "-s" and "s" all run
// silently, and a "B", alone or in "sb", also asks for the repaired copy. One unknown letter
// spoils the whole word, as "sx" shows, while a longer word or a path with no file behind it opens
// the window as if nothing had been given.
TEST(HollerinArgumentos, PrimeiroArgumento) {
    TAmbienteTeste amb;
    // The single byte is no backup, so the argument must be recognised by the file being there and
    // not by its content. The spaces and the capital extension must survive too.
    amb.EscreveArquivo("Copia de Hoje.FBK", "x");
    const struct {
        QString argumento;
        TTipo tipo;
        bool geraCopia;
    } casos[] = {
        {"", TTipo::Interativo, false},
        {"-", TTipo::Interativo, false},
        {"--", TTipo::Interativo, false},
        {"s", TTipo::Silencioso, false},
        {"S", TTipo::Silencioso, false},
        {"-s", TTipo::Silencioso, false},
        {"B", TTipo::Silencioso, true},
        {"sb", TTipo::Silencioso, true},
        {"xyz", TTipo::Invalido, false},
        {"sx", TTipo::Invalido, false},
        {"-o", TTipo::Invalido, false},
        {"abcdefgh", TTipo::Interativo, false},
        {"/nao/existe.fbk", TTipo::Interativo, false},
        {amb.Arquivo("Copia de Hoje.FBK"), TTipo::Arquivo, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.argumento.toStdString());
        // The second argument is the same in each case, so the differing results can only come
        // from the first.
        const TArgumentoHollerin a = LeArgumentoHollerin({caso.argumento, QStringLiteral("o")});
        EXPECT_EQ(a.tipo, caso.tipo);
        EXPECT_EQ(a.geraCopiaReparada, caso.geraCopia);
        EXPECT_EQ(a.argumento, caso.argumento);
        // The path is filled in just for the file kind; a mistyped word stays in argumento alone,
        // where it cannot be taken for a file to restore.
        EXPECT_EQ(a.arquivo, caso.tipo == TTipo::Arquivo ? caso.argumento : QString());
    }
    // No arguments at all must equal an empty first argument, without reading past the end of the
    // list.
    EXPECT_EQ(LeArgumentoHollerin({}).tipo, TTipo::Interativo);
}

// Either the data folder or the chosen file can select edition 12, by holding "mult" in any letter
// case. In the fourth case the folder belongs to edition 10 but the file lies in copias_Mult, and
// the result is 12.
TEST(HollerinArgumentos, EdicaoPelaPastaOuPeloArquivo) {
    const struct {
        const char* pasta;
        const char* arquivo;
        int codigo;
    } casos[] = {
        {"/home/u/.local/share/Mirel/", "", 10},
        {"/dados/Mirel MULT/", "", 12},
        {"/dados/mirel_mult/", "", 12},
        {"/home/u/.local/share/Mirel/", "/media/pen/copias_Mult/bck.fbk", 12},
        {"/home/u/.local/share/Mirel/", "/media/pen/bck_Mirel_hoj.fbk", 10},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        const ISistemaPtr s = EdicaoHollerin(QString::fromUtf8(caso.pasta), QString::fromUtf8(caso.arquivo));
        // Asserted, since the pointer is dereferenced right below.
        ASSERT_TRUE(s);
        EXPECT_EQ(s->GetCodigo(), caso.codigo);
        EXPECT_EQ(s->GetSecaoConexao(), caso.codigo == 12 ? "ConexaoMULT" : "ConexaoMirel");
        // The last parameter picks the day: false gives the "ont" name and true the "hoj" one.
        EXPECT_EQ(QFileInfo(CopiaDiariaHollerin("/dados/bdmr.fdb", s->GetCodigo(), false)).fileName(),
                  caso.codigo == 12 ? "bck_Mirel_MULT_ont.fbk" : "bck_Mirel_ont.fbk");
    }
    // The daily copy is looked for in the database's own folder, so the path follows
    // /dados/bdmr.fdb.
    EXPECT_EQ(CopiaDiariaHollerin("/dados/bdmr.fdb", 10, true), "/dados/bck_Mirel_hoj.fbk");
    EXPECT_TRUE(CopiaDiariaHollerin(QString(), 10, true).isEmpty()) << "um banco em outro computador não tem cópias aqui";
}

TEST(HollerinArquivos, DetalhesETipos) {
    TAmbienteTeste amb;
    amb.EscreveArquivo("copia.fbk", QString(5000, QLatin1Char('x')));
    const TDadosArquivo d = DadosArquivo(amb.Arquivo("copia.fbk"));
    EXPECT_EQ(d.nome, "copia.fbk");
    // The expected date is read from the file itself, so a run around midnight still agrees.
    EXPECT_EQ(d.data, QFileInfo(amb.Arquivo("copia.fbk")).lastModified().toString("dd/MM/yyyy"));
    // 5000 / 1024 is 4.88, shown rounded as 5.
    EXPECT_EQ(d.tamanho, "5 KB");
    EXPECT_TRUE(DadosArquivo(amb.Arquivo("nao.fbk")).nome.isEmpty());
    EXPECT_TRUE(DadosArquivo(QString()).tamanho.isEmpty());

    // Sizes are rounded to the nearest KB and grouped with dots: 511 / 1024 is 0.499 and gives 0,
    // 1536 / 1024 is 1.5 and gives 2, and 5000000 / 1024 is 4882.8 and gives 4.883. The last value
    // does not fit in 32 bits, so the count must stay a qint64 all the way.
    const struct {
        qint64 bytes;
        const char* texto;
    } tamanhos[] = {{0, "0 KB"}, {511, "0 KB"}, {1536, "2 KB"}, {5000000, "4.883 KB"}, {3221225472, "3.145.728 KB"}};
    for (const auto& t : tamanhos) EXPECT_EQ(TamanhoEmKB(t.bytes), QString::fromUtf8(t.texto)) << t.bytes;

    // Just the last extension counts, in any letter case: a .zip or .bak after the right one
    // disqualifies the file, and a dot in a folder name is not mistaken for an extension.
    const struct {
        const char* arquivo;
        bool copia;
        bool banco;
    } tipos[] = {
        {"/m/bck_Mirel_hoj.fbk", true, false},  {"/m/Copia.FBKZ", true, false},     {"/m/copia.cpa", false, false},
        {"/m/copia.fbk.zip", false, false},     {"/m/dados.FDB", false, true},      {"/m.x/bdmr.fdb", false, true},
        {"/m/bdmr.fdb.bak", false, false},      {"/m/bdmr", false, false},
    };
    for (const auto& t : tipos) {
        SCOPED_TRACE(t.arquivo);
        EXPECT_EQ(EhCopiaSeguranca(QString::fromUtf8(t.arquivo)), t.copia);
        // The configured name lends only its extension: dados.FDB is accepted although its base
        // name differs from bdmr.
        EXPECT_EQ(EhArquivoDados(QString::fromUtf8(t.arquivo), "bdmr.fdb"), t.banco);
    }
}

TEST(HollerinArquivos, FiltrosDoDialogo) {
    CarregaMensagensHollerin();
    // Qt splits the filters at ";;" and takes the patterns from the parentheses. The "hoj" and
    // "ont" endings match the daily copies of both editions, since MULT comes before them in the
    // name.
    EXPECT_EQ(FiltroCopiaSeguranca(".fbk"),
              "Cópia de segurança (*.fbk *.fbkz);;Cópia de segurança de Hoje (*hoj.fbk);;"
              "Cópia de segurança de Ontem (*ont.fbk);;Todos os arquivos (*)");
    EXPECT_EQ(FiltroArquivoDados(".fdb"), "Banco de Dados (*.fdb);;Todos os arquivos (*)");
}

// The folder comes from the path and the name from the last argument with its extension changed to
// .fdb, so BDMR.MDB becomes BDMR.fdb and keeps its capitals. A server and port in front of the
// path are left out of the folder.
TEST(HollerinArquivos, TipoFirebirdGravadoNaSecao) {
    TAmbienteTeste amb;
    GravaTipoBancoFirebird("ConexaoMirel", "/srv/dados/bdmr.fdb", "BDMR.MDB");
    GravaTipoBancoFirebird("ConexaoMULT", "servidor/3051:/srv/mult/bdmrMult.fdb", "bdmrMult.fdb");
    const TIniFile ini(amb.Arquivo("BD_CONFIG.ini"));
    EXPECT_EQ(ini.ReadString("ConexaoMirel", "BD"), "FIREBIRD");
    EXPECT_EQ(ini.ReadString("ConexaoMirel", "NomeArquivo"), "BDMR.fdb");
    EXPECT_EQ(ini.ReadString("ConexaoMirel", "CaminhoArquivo"), "/srv/dados/");
    EXPECT_EQ(ini.ReadString("ConexaoMULT", "NomeArquivo"), "bdmrMult.fdb");
    EXPECT_EQ(ini.ReadString("ConexaoMULT", "CaminhoArquivo"), "/srv/mult/");
}

// The program path is escaped twice, as desktop entries require: first for the quoted argument,
// then for the string value. A dollar sign becomes \$ and then \\$, a backslash ends up as four,
// and a percent sign is doubled so that it is not read as a field code like the template's own %f.
TEST(HollerinAssociacao, EntradaComOCaminhoDoPrograma) {
    const QString modelo = QStringLiteral("Exec=@PROGRAMA@ %f\n");
    const struct {
        const char* programa;
        const char* linha;
    } casos[] = {
        {"/opt/mirel/bin/hollerin", "Exec=\"/opt/mirel/bin/hollerin\" %f\n"},
        {"/opt/Mi rel/bin/hollerin", "Exec=\"/opt/Mi rel/bin/hollerin\" %f\n"},
        {"/opt/a$b\"c`d/hollerin", "Exec=\"/opt/a\\\\$b\\\\\"c\\\\`d/hollerin\" %f\n"},
        {"/opt/a\\b%/hollerin", "Exec=\"/opt/a\\\\\\\\b%%/hollerin\" %f\n"},
    };
    for (const auto& caso : casos) EXPECT_EQ(EntradaProgramaHollerin(modelo, QString::fromUtf8(caso.programa)), QString::fromUtf8(caso.linha));
}

TEST(HollerinAssociacao, RegistradaParaOUsuario) {
    QTemporaryDir casa;
    // Both folders are redirected to a temporary one, so the registration does not touch the
    // desktop settings of whoever runs the tests.
    const QByteArray dadosAntes = qgetenv("XDG_DATA_HOME"), configAntes = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", (casa.path() + "/dados").toUtf8());
    qputenv("XDG_CONFIG_HOME", (casa.path() + "/config").toUtf8());
    const QString erro = RegistraAssociacaoCopias("/opt/mirel/bin/hollerin");
    // qgetenv returns an empty value for an unset variable as well, so an empty one is removed
    // instead of being set to nothing.
    const auto volta = [](const char* nome, const QByteArray& valor) {
        if (valor.isEmpty()) qunsetenv(nome);
        else qputenv(nome, valor);
    };
    // Restored before the first assertion, because a failed ASSERT leaves the test at once and
    // later tests would inherit the temporary folders.
    volta("XDG_DATA_HOME", dadosAntes);
    volta("XDG_CONFIG_HOME", configAntes);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    QFile entrada(casa.path() + "/dados/applications/hollerin.desktop");
    ASSERT_TRUE(entrada.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(entrada.readAll());
    // The line breaks on both sides make this match the whole line, not a piece of a longer one.
    EXPECT_TRUE(texto.contains("\nExec=\"/opt/mirel/bin/hollerin\" %f\n")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("\nMimeType=application/x-mirel-copia-seguranca;\n"));
    QFile tipo(casa.path() + "/dados/mime/packages/mirel-backup.xml");
    ASSERT_TRUE(tipo.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(tipo.readAll());
    EXPECT_TRUE(xml.contains("<glob pattern=\"*.fbk\"/>") && xml.contains("<glob pattern=\"*.fbkz\"/>"));
    EXPECT_EQ(TIniFile(casa.path() + "/config/mimeapps.list").ReadString("Default Applications", "application/x-mirel-copia-seguranca"),
              "hollerin.desktop");
}

}  // namespace
