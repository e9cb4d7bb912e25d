// The command of Parlavo and its queue, without a window: the values taken up, the queue line,
// its encoding, and the queue functions under several processes at once.
#include "programs/parlavo/ComandoParlavo.h"
#include "programs/parlavo/FilaComandos.h"
#include "support/AmbienteTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Checks the command and its queue by direct calls, with no process, window or server. A command
// of nine values is turned into the settings of a run, or into a line of fields each ended by a
// semicolon, which goes to the queue file as bytes and is taken back in order of arrival. The
// tests that touch files create their own TAmbienteTeste first, so each of them starts with an
// empty queue. The helper below fixes the serial number, computer and farm, leaving the operation,
// paths and delete flag to the test.
TComandoParlavo comando(const QString& op, const QString& local, const QString& remoto, const QString& apaga = "FALSE") {
    return TComandoParlavo::DosArgumentos({op, "SER-42", "7", "/", local, remoto, "TRUE", apaga, "{G-1}"});
}

QByteArray leBytes(const QString& arquivo) {
    // The bytes come back raw, so CRLF and the encoding are compared as stored. A missing file
    // gives the same empty array as an empty one, so the expected content should not be empty.
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ParlavoFila, ValoresTomadosDoComando) {
    TAmbienteTeste amb;
    amb.EscreveArquivo("copia.fbk", QString(3000, QLatin1Char('x')));
    struct TCaso {
        const char* op;
        const char* pasta;
        bool autoFecha;
        bool visivel;
    };
    // Operation 0 is the one that closes itself and shows no window. Operation 7 is a number
    // without a folder of its own: it gets "/" and a visible window.
    const TCaso casos[] = {{"0", "/", true, false},
                           {"1", "/mirel_vdr/", false, true},
                           {"2", "/mirel_backup/", false, true},
                           {"3", "/mirel_sync/", false, true},
                           {"7", "/", false, true}};
    for (const TCaso& c : casos) {
        // The time is passed in, so the prefix is known: 09:05:07 becomes "090507_". The blanks
        // around the remote name must be trimmed before the prefix is joined to it.
        const TParametrosComando p = InicializaParametros(comando(c.op, amb.Arquivo("copia.fbk"), " dados.fbk "), QTime(9, 5, 7));
        SCOPED_TRACE(c.op);
        EXPECT_EQ(p.remote_dir, QString::fromLatin1(c.pasta));
        EXPECT_EQ(p.self_close, c.autoFecha);
        EXPECT_EQ(p.flTelaVisivel, c.visivel);
        EXPECT_EQ(p.remote_filename, "090507_dados.fbk");
        EXPECT_EQ(p.remote_file_log, amb.Pasta() + "090507_dados.log");
        EXPECT_EQ(p.dest_dir, "/");
        EXPECT_EQ(p.file_bytes, 3000);
        EXPECT_DOUBLE_EQ(p.file_size, 3000.0 / 1024.0);
    }
    // The delete flag, in any case; a missing file counts 0 bytes.
    EXPECT_TRUE(InicializaParametros(comando("1", "/nao/existe", "a", " true "), QTime(1, 2, 3)).delete_local_file);
    EXPECT_FALSE(InicializaParametros(comando("1", "/nao/existe", "a", "FALSE"), QTime(1, 2, 3)).delete_local_file);
    EXPECT_EQ(InicializaParametros(comando("1", "/nao/existe", "a"), QTime(1, 2, 3)).file_bytes, 0);
    // An operation that is not a number is flagged and not refused, and an empty remote name still
    // gets its time prefix.
    const TParametrosComando invalido = InicializaParametros(comando("x1", "", ""), QTime(1, 2, 3));
    EXPECT_FALSE(invalido.operacaoNumerica);
    EXPECT_EQ(invalido.remote_filename, "010203_");
}

TEST(ParlavoFila, TamanhoDeArquivoAlemDe2GiB) {
    TAmbienteTeste amb;
    QFile f(amb.Arquivo("grande.fbk"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 3 * 1024 * 1024 * 1024 is 3221225472, above the 2147483647 a 32-bit int holds. The LL suffix
    // makes the whole product 64-bit.
    const qint64 tres = 3LL * 1024 * 1024 * 1024;
    ASSERT_TRUE(f.resize(tres));  // sparse: no disk is used
    f.close();
    const TParametrosComando p = InicializaParametros(comando("2", amb.Arquivo("grande.fbk"), "g.fbk"), QTime(0, 0, 0));
    EXPECT_EQ(p.file_bytes, tres);
    EXPECT_DOUBLE_EQ(p.file_size, 3.0 * 1024 * 1024);
}

TEST(ParlavoFila, LinhaDaFilaIdaEVolta) {
    // The path holds the separator itself. A plain split would give ten values in place of nine
    // and shift the remote name and the flags by one, so the way back has to allow for it.
    const TComandoParlavo c = comando("2", "/dados/copia;de hoje.fbk", "copia.fbk", "TRUE");
    EXPECT_EQ(c.LinhaFila(), "2;SER-42;7;/;/dados/copia;de hoje.fbk;copia.fbk;TRUE;TRUE;{G-1};");
    const TComandoParlavo volta = TComandoParlavo::DaLinhaFila(c.LinhaFila());
    EXPECT_EQ(volta.Argumentos(), c.Argumentos());
    // A short line leaves the missing values empty.
    const TComandoParlavo curta = TComandoParlavo::DaLinhaFila("3;S;1;");
    // Values fill the fields from the left: three values reach the operation, the serial number
    // and the computer, and the rest stay empty.
    EXPECT_EQ(curta.cdTipoComunicacao, "3");
    EXPECT_EQ(curta.nuComputadorCliente, "1");
    EXPECT_TRUE(curta.local_file.isEmpty());
    EXPECT_TRUE(curta.farm_guid.isEmpty());
}

TEST(ParlavoFila, CodificacaoDaLinha) {
    // WIN1252 where it holds the text, UTF-8 where it does not; both read back the same.
    const QString acentos = QStringLiteral("1;S;1;/;/home/joão/cópia.fbk;x;TRUE;FALSE; ;");
    // One byte per accented letter: 0xE3 for ã and 0xF3 for ó. The letters after the escapes are
    // not hex digits, so each escape ends where it should.
    EXPECT_EQ(CodificaLinhaFila(acentos), QByteArray("1;S;1;/;/home/jo\xE3o/c\xF3pia.fbk;x;TRUE;FALSE; ;"));
    EXPECT_EQ(DecodificaLinhaFila(CodificaLinhaFila(acentos)), acentos);
    const QString polones = QStringLiteral("1;S;1;/;/home/łukasz/kopia.fbk;x;TRUE;FALSE; ;");
    // WIN1252 has no ł, so the whole line changes to UTF-8. The decoder is given no flag and must
    // tell the two encodings apart from the bytes.
    EXPECT_EQ(CodificaLinhaFila(polones), polones.toUtf8());
    EXPECT_EQ(DecodificaLinhaFila(CodificaLinhaFila(polones)), polones);
}

TEST(ParlavoFila, FilaTomaAPrimeiraLinhaEReescreveOResto) {
    TAmbienteTeste amb;
    TComandoParlavo tomado;
    // Asked before anything is added, since the next check is that asking leaves no folder behind.
    EXPECT_FALSE(HaComandosNaFila(tomado));
    EXPECT_FALSE(QFileInfo::exists(PastaFila())) << "consultar a fila não cria a pasta";
    ASSERT_TRUE(addFile_INI("comunica", comando("1", "/a.vdr", "a.vdr").LinhaFila()));
    ASSERT_TRUE(addFile_INI("comunica", comando("2", "/b.fbk", "b.fbk").LinhaFila()));
    EXPECT_EQ(leBytes(ArquivoFila()), QByteArray("1;SER-42;7;/;/a.vdr;a.vdr;TRUE;FALSE;{G-1};\r\n"
                                                 "2;SER-42;7;/;/b.fbk;b.fbk;TRUE;FALSE;{G-1};\r\n"));
    ASSERT_TRUE(HaComandosNaFila(tomado));
    EXPECT_EQ(tomado.cdTipoComunicacao, "1");
    // Taking a command also removes its line from the file, so a second taker cannot get the same
    // one.
    EXPECT_EQ(leBytes(ArquivoFila()), QByteArray("2;SER-42;7;/;/b.fbk;b.fbk;TRUE;FALSE;{G-1};\r\n"));
    ASSERT_TRUE(HaComandosNaFila(tomado));
    EXPECT_EQ(tomado.local_file, "/b.fbk");
    EXPECT_FALSE(HaComandosNaFila(tomado));
}

TEST(ParlavoFila, SegundaPartidaMoveOArquivoParaAFila) {
    TAmbienteTeste amb;
    QDir().mkpath(amb.Arquivo("origem"));
    amb.EscreveArquivo("origem/exp.vdr", "um");
    // The blanks around the serial number are gone in the queued line below, and its path is that
    // of the moved file, not the one given here.
    ASSERT_TRUE(ColocaComandoNaFila({"1", " SER-42 ", "7", "/", amb.Arquivo("origem/exp.vdr"), "exp.vdr", "TRUE", "FALSE", "{G-1}"}));
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo("origem/exp.vdr")));
    EXPECT_EQ(leBytes(PastaFila() + "exp.vdr"), "um");
    // A second file of the same name keeps its own copy.
    amb.EscreveArquivo("origem/exp.vdr", "dois");
    // The first exp.vdr still waits in the queue folder, so this one becomes exp_2.vdr there. The
    // remote name in its line stays exp.vdr.
    ASSERT_TRUE(ColocaComandoNaFila({"1", "SER-42", "7", "/", amb.Arquivo("origem/exp.vdr"), "exp.vdr", "TRUE", "FALSE", "{G-1}"}));
    EXPECT_EQ(leBytes(PastaFila() + "exp_2.vdr"), "dois");
    const QByteArray fila = leBytes(ArquivoFila());
    EXPECT_EQ(fila, "1;SER-42;7;/;" + (PastaFila() + "exp.vdr").toUtf8() + ";exp.vdr;TRUE;FALSE;{G-1};\r\n" + "1;SER-42;7;/;" +
                        (PastaFila() + "exp_2.vdr").toUtf8() + ";exp.vdr;TRUE;FALSE;{G-1};\r\n");
    // A missing file still queues its line.
    ASSERT_TRUE(ColocaComandoNaFila({"3", "SER-42", "7", "/", amb.Arquivo("nao/existe.xml"), "s.xml", "TRUE", "TRUE", "{G-1}"}));
    TComandoParlavo c;
    // Lines leave in the order they came, so the third take reaches the command of the missing
    // file, whose path was left as given.
    ASSERT_TRUE(HaComandosNaFila(c));
    ASSERT_TRUE(HaComandosNaFila(c));
    ASSERT_TRUE(HaComandosNaFila(c));
    EXPECT_EQ(c.local_file, amb.Arquivo("nao/existe.xml"));
}

TEST(ParlavoFila, ApagaSoACopiaDaFila) {
    TAmbienteTeste amb;
    QDir().mkpath(amb.Arquivo("comunica"));
    QDir().mkpath(amb.Arquivo("outra"));
    amb.EscreveArquivo("comunica/x.vdr", "fila");
    amb.EscreveArquivo("outra/x.vdr", "fora");
    // Both folders hold an x.vdr, so a comparison by file name alone would delete the wrong one.
    ApagaCopiaNaFila(amb.Arquivo("outra/x.vdr"));
    EXPECT_TRUE(QFileInfo::exists(amb.Arquivo("comunica/x.vdr"))) << "um arquivo de fora não é a cópia da fila";
    EXPECT_TRUE(QFileInfo::exists(amb.Arquivo("outra/x.vdr")));
    ApagaCopiaNaFila(amb.Arquivo("comunica/x.vdr"));
    EXPECT_FALSE(QFileInfo::exists(amb.Arquivo("comunica/x.vdr")));
}

}  // namespace
