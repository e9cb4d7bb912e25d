// The file the tests keep in the temp folder under a signature (the farm template, the database a
// program start created): whole under its name or absent, even when the process that wrote it
// was killed mid-copy, and namesakes of other signatures removed only after a day untouched.
#include "support/AmbienteTeste.h"
#include "support/ArquivoGuardado.h"
#include "support/ProcessoFilho.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QString kPrefixo = QStringLiteral("teste-guardado-");

// Three and a half blocks of the copy, each byte telling its place.
QByteArray conteudo() {
    QByteArray b;
    b.reserve(3 * (1 << 20) + 1000);
    for (int i = 0; i < 3 * (1 << 20) + 1000; ++i) b.append(char((i * 7 + i / 4099) & 0xFF));
    return b;
}

void escreve(const QString& caminho, const QByteArray& dados, int horasAtras = 0) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
    f.close();
    if (horasAtras) {
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * horasAtras), QFileDevice::FileModificationTime));
    }
}

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(ArquivoGuardado, GuardaCopiaInteiraQueSoODonoLe) {
    TAmbienteTeste amb;
    const QByteArray dados = conteudo();
    escreve(amb.Arquivo("origem.fdb"), dados);
    const TArquivoGuardado guardado(kPrefixo, "a1b2", QStringLiteral(".fdb"), amb.Pasta());
    EXPECT_EQ(guardado.Caminho(), amb.Arquivo("teste-guardado-a1b2.fdb"));
    EXPECT_FALSE(guardado.Existe());
    ASSERT_TRUE(guardado.Guarda(amb.Arquivo("origem.fdb")));
    EXPECT_TRUE(guardado.Existe());
    EXPECT_EQ(le(guardado.Caminho()), dados);
    EXPECT_EQ(QFileInfo(guardado.Caminho()).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFileDevice::Permissions());
    // another process of the same signature finds it; another signature does not
    EXPECT_TRUE(TArquivoGuardado(kPrefixo, "a1b2", QStringLiteral(".fdb"), amb.Pasta()).Existe());
    EXPECT_FALSE(TArquivoGuardado(kPrefixo, "c3d4", QStringLiteral(".fdb"), amb.Pasta()).Existe());
    // nothing but the kept file is left beside it
    EXPECT_EQ(QDir(amb.Pasta()).entryList({kPrefixo + '*'}, QDir::Files | QDir::Hidden), QStringList{QStringLiteral("teste-guardado-a1b2.fdb")});
    // kept again over itself, as a process beside this one may: still whole
    ASSERT_TRUE(guardado.Guarda(amb.Arquivo("origem.fdb")));
    EXPECT_EQ(le(guardado.Caminho()), dados);
}

TEST(ArquivoGuardado, OrigemIlegivelNaoGuardaNada) {
    TAmbienteTeste amb;
    const TArquivoGuardado guardado(kPrefixo, "a1b2", QStringLiteral(".fdb"), amb.Pasta());
    EXPECT_FALSE(guardado.Guarda(amb.Arquivo("nao-existe.fdb")));
    EXPECT_FALSE(guardado.Existe());
    EXPECT_TRUE(QDir(amb.Pasta()).entryList({kPrefixo + '*'}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST(ArquivoGuardado, XarasDeOutraAssinaturaSaemDepoisDeUmDia) {
    struct Caso {
        const char* nome;
        int horasAtras;
        bool fica;
    };
    const Caso casos[] = {
        {"teste-guardado-velho.fdb", 25, false},         // another signature, untouched for a day
        {"teste-guardado-recente.fdb", 23, true},        // another signature, perhaps another checkout's
        {"teste-guardado-velho.fdb.Ab12Cd", 25, false},  // what a killed copy left
        {"teste-guardado-a1b2.fdb.Ab12Cd", 2, true},     // a copy perhaps under way beside this one
        {"teste-guardado-a1b2.fdb", 48, true},           // its own, however old
        {"outro-arquivo.fdb", 48, true},                 // not a namesake
    };
    TAmbienteTeste amb;
    for (const Caso& c : casos) escreve(amb.Arquivo(c.nome), "x", c.horasAtras);
    const TArquivoGuardado guardado(kPrefixo, "a1b2", QStringLiteral(".fdb"), amb.Pasta());
    for (const Caso& c : casos) EXPECT_EQ(QFileInfo::exists(amb.Arquivo(c.nome)), c.fica) << c.nome;
    EXPECT_TRUE(guardado.Existe());
}

TEST(ArquivoGuardado, MortoNoMeioDaCopiaNaoDeixaArquivoTomadoPorInteiro) {
    if (EhProcessoFilho()) {
        const TArquivoGuardado guardado(kPrefixo, "a1b2", QStringLiteral(".fdb"), PastaProcessoFilho());
        guardado.Guarda(PastaProcessoFilho() + QStringLiteral("/origem.fdb"));
        ADD_FAILURE() << "o processo devia parar no primeiro bloco copiado";
        return;
    }
    TAmbienteTeste amb;
    const QByteArray dados = conteudo();
    escreve(amb.Arquivo("origem.fdb"), dados);
    {
        TProcessoFilho filho(amb.Pasta().chopped(1), QStringLiteral("arquivo-guardado-bloco:1"));
        ASSERT_TRUE(filho.ChegaAoPonto()) << filho.Saida().toStdString();
        filho.Mata();
    }
    const TArquivoGuardado guardado(kPrefixo, "a1b2", QStringLiteral(".fdb"), amb.Pasta());
    EXPECT_FALSE(guardado.Existe());
    // the next process keeps it whole
    ASSERT_TRUE(guardado.Guarda(amb.Arquivo("origem.fdb")));
    EXPECT_EQ(le(guardado.Caminho()), dados);
}
