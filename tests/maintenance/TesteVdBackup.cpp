// The backup archive: written files restore byte for byte, and an independent reader
// written here from the archive's layout reads the same bytes.
#include "core/text/Mensagem.h"
#include "maintenance/vdBackup.h"
#include "support/NomeCaso.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <optional>

namespace {

const QDateTime kDataFonte(QDate(2024, 5, 6), QTime(7, 8, 10));

QByteArray Aleatorio(qint64 n, quint32 semente) {
    QByteArray b(n, '\0');
    QRandomGenerator g(semente);
    for (qint64 i = 0; i < n; ++i) b[i] = char(g.generate() & 0xFF);
    return b;
}

QByteArray Texto(qint64 n) {
    QByteArray b;
    for (int linha = 0; b.size() < n; ++linha)
        b += "Linha " + QByteArray::number(linha) + ": matriz, leitoa, cachaco e lote de terminacao.\r\n";
    return b.left(n);
}

QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void Grava(const QString& caminho, const QByteArray& dados, const QDateTime& data = kDataFonte) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(dados), dados.size());
    f.flush();
    ASSERT_TRUE(f.setFileTime(data, QFileDevice::FileModificationTime));
    f.close();
}

qint32 Int(const QByteArray& b, qint64 pos) {
    const auto u = [&](qint64 i) { return quint32(quint8(b[i])); };
    return qint32(u(pos) | (u(pos + 1) << 8) | (u(pos + 2) << 16) | (u(pos + 3) << 24));
}

// One entry as the independent reader sees it.
struct TEntradaLida {
    QByteArray nome;
    quint32 data = 0;
    QByteArray dados;
    std::vector<qint32> blocos;  // the chunk lengths, in order (a volume's closing 0 left out)
};

// The archive read from its published layout alone, volumes joined by name.
struct TArquivoLido {
    QByteArray titulo;
    qint32 total = 0;
    qint32 contagem = 0;
    std::vector<TEntradaLida> entradas;
    bool fimEncontrado = false;
    QString erro;
};

QString VolumeDe(const QString& arquivo, int disco) {
    const QFileInfo info(arquivo);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".%1").arg(disco, 3, 10, QLatin1Char('0'));
}

TArquivoLido LeitorIndependente(const QString& arquivo) {
    TArquivoLido r;
    QByteArray b = Le(arquivo);
    qint64 p = 0;
    const auto precisa = [&](qint64 n) {
        if (p + n > b.size()) throw std::runtime_error("curto");
    };
    try {
        precisa(4);
        const qint32 nt = Int(b, p);
        p += 4;
        precisa(nt);
        r.titulo = b.mid(p, nt);
        p += nt;
        precisa(8);
        r.total = Int(b, p);
        r.contagem = Int(b, p + 4);
        p += 8;
        const auto leBlocos = [&](TEntradaLida& e) {
            precisa(4);
            if (b.mid(p, 4) != QByteArray("EC2\0", 4)) throw std::runtime_error("marcador");
            p += 4;
            for (;;) {
                precisa(4);
                const qint32 l = Int(b, p);
                p += 4;
                if (l == 0) return;
                e.blocos.push_back(l);
                const qint32 n = std::abs(l);
                precisa(n);
                if (l < 0) {
                    e.dados += b.mid(p, n);
                } else {
                    QByteArray saida(16384, '\0');
                    uLongf tamanho = uLongf(saida.size());
                    if (uncompress(reinterpret_cast<Bytef*>(saida.data()), &tamanho,
                                   reinterpret_cast<const Bytef*>(b.constData() + p), uLong(n)) != Z_OK)
                        throw std::runtime_error("zlib");
                    e.dados += saida.left(int(tamanho));
                }
                p += n;
            }
        };
        for (;;) {
            precisa(4);
            const qint32 n = Int(b, p);
            p += 4;
            if (n == 0) {
                r.fimEncontrado = true;
                break;
            }
            precisa(n);
            const QByteArray nome = b.mid(p, n);
            p += n;
            if (nome.startsWith("NEXT:DISK")) {
                b = Le(VolumeDe(arquivo, nome.mid(9).toInt()));
                p = 0;
                leBlocos(r.entradas.back());
                continue;
            }
            TEntradaLida e;
            e.nome = nome;
            precisa(4);
            e.data = quint32(Int(b, p));
            p += 4;
            leBlocos(e);
            r.entradas.push_back(e);
        }
    } catch (const std::exception& ex) {
        r.erro = QString::fromLatin1(ex.what());
    }
    return r;
}

class TesteVdBackup : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Caminho(const QString& nome) const { return dir.path() + QLatin1Char('/') + nome; }
    QString Origem(const QString& nome) const { return Caminho(QStringLiteral("origem/") + nome); }
    QString Destino() const { return Caminho(QStringLiteral("destino")); }
    QString Arquivo() const { return Caminho(QStringLiteral("x.cpa")); }

    // A backup object that reports errors into `erros` instead of throwing.
    std::vector<int> erros;
    void Observa(TvdBackup& b) {
        b.OnError = [this](TvdBackup&, int codigo, const QString&) { erros.push_back(codigo); };
    }
};

// --- Round trip ---

struct TCasoIda {
    const char* nome;
    std::vector<std::pair<const char*, QByteArray>> arquivos;
    qint64 maxSize;
    TCompressionLevel nivel;
    int volumesEsperados;  // at least
};

std::vector<TCasoIda> CasosIda() {
    return {
        {"arquivo vazio", {{"vazio.dat", {}}}, 0, TCompressionLevel::clFastest, 1},
        {"um byte", {{"um.dat", "x"}}, 0, TCompressionLevel::clFastest, 1},
        {"exatamente um bloco", {{"bloco.dat", Texto(16384)}}, 0, TCompressionLevel::clFastest, 1},
        {"um bloco e um byte", {{"bloco1.dat", Aleatorio(16385, 7)}}, 0, TCompressionLevel::clFastest, 1},
        {"varios MB aleatorios", {{"grande.bin", Aleatorio(3 * 1024 * 1024 + 17, 11)}}, 0, TCompressionLevel::clFastest, 1},
        {"varios arquivos nivel maximo",
         {{"a.txt", Texto(50000)}, {"b.bin", Aleatorio(20000, 3)}, {"c.dat", {}}, {"d.dat", "z"}},
         0,
         TCompressionLevel::clMax,
         1},
        {"sem compressao", {{"t.txt", Texto(40000)}}, 0, TCompressionLevel::clNone, 1},
        {"nivel padrao", {{"t.txt", Texto(40000)}}, 0, TCompressionLevel::clDefault, 1},
        {"varios volumes", {{"a.bin", Aleatorio(60000, 5)}, {"b.txt", Texto(300000)}, {"c.bin", Aleatorio(90000, 9)}},
         40000, TCompressionLevel::clFastest, 3},
    };
}

class TesteIdaEVolta : public TesteVdBackup, public ::testing::WithParamInterface<TCasoIda> {};

TEST_P(TesteIdaEVolta, RestauraByteAByteComAData) {
    const TCasoIda& caso = GetParam();
    QStringList specs;
    for (const auto& [nome, dados] : caso.arquivos) {
        Grava(Origem(QString::fromLatin1(nome)), dados);
        specs << Origem(QString::fromLatin1(nome));
    }
    TvdBackup b;
    Observa(b);
    b.CompressionLevel = caso.nivel;
    b.MaxSize = caso.maxSize;
    int discosPedidos = 0;
    b.OnNeedDisk = [&](TvdBackup&, quint16, bool&) { ++discosPedidos; };
    ASSERT_TRUE(b.Backup(specs, Arquivo()));
    EXPECT_TRUE(erros.empty());
    EXPECT_EQ(b.FileCount(), int(caso.arquivos.size()));
    EXPECT_EQ(b.FilesDone(), int(caso.arquivos.size()));
    if (caso.volumesEsperados == 1) EXPECT_EQ(discosPedidos, 0);
    if (caso.volumesEsperados > 1) {
        EXPECT_GE(discosPedidos + 1, caso.volumesEsperados);
        for (int d = 2; d <= discosPedidos + 1; ++d) {
            EXPECT_TRUE(QFileInfo::exists(VolumeDe(Arquivo(), d))) << d;
            EXPECT_LE(QFileInfo(VolumeDe(Arquivo(), d)).size(), caso.maxSize);
        }
        EXPECT_LE(QFileInfo(Arquivo()).size(), caso.maxSize);
    }

    const TArquivoLido lido = LeitorIndependente(Arquivo());
    ASSERT_TRUE(lido.erro.isEmpty()) << lido.erro.toStdString();
    ASSERT_TRUE(lido.fimEncontrado);
    ASSERT_EQ(lido.entradas.size(), caso.arquivos.size());
    qint64 total = 0;
    for (size_t i = 0; i < caso.arquivos.size(); ++i) {
        const auto& [nome, dados] = caso.arquivos[i];
        total += dados.size();
        EXPECT_EQ(lido.entradas[i].nome, QFile::encodeName(Origem(QString::fromLatin1(nome))));
        EXPECT_EQ(lido.entradas[i].dados, dados) << nome;
        EXPECT_EQ(lido.entradas[i].data, DataHoraDos(kDataFonte));
        for (qint32 l : lido.entradas[i].blocos) EXPECT_LE(std::abs(l), 16384);
    }
    EXPECT_EQ(lido.total, total);
    EXPECT_EQ(lido.contagem, int(caso.arquivos.size()));

    int discosRestauracao = 0;
    b.OnNeedDisk = [&](TvdBackup&, quint16, bool&) { ++discosRestauracao; };
    ASSERT_TRUE(b.Restore(Arquivo(), Destino()));
    EXPECT_EQ(discosRestauracao, discosPedidos);
    EXPECT_EQ(b.FilesDone(), int(caso.arquivos.size()));
    for (const auto& [nome, dados] : caso.arquivos) {
        const QString alvo = Destino() + QLatin1Char('/') + QString::fromLatin1(nome);
        EXPECT_EQ(Le(alvo), dados) << nome;
        EXPECT_EQ(QFileInfo(alvo).lastModified(), kDataFonte) << nome;
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, TesteIdaEVolta, ::testing::ValuesIn(CasosIda()),
                         [](const auto& info) { return NomeCaso(info.param.nome); });

// The three files of a farm copy: an empty one, random bytes and text.
TEST_F(TesteVdBackup, TresArquivosLayoutDoArquivo) {
    const QByteArray aleatorio = Aleatorio(40000, 1);
    const QByteArray texto = Texto(100000);
    Grava(Origem("a_vazio.dat"), {});
    Grava(Origem("b_aleatorio.bin"), aleatorio);
    Grava(Origem("c_texto.txt"), texto);
    TvdBackup b;
    b.CompressionLevel = TCompressionLevel::clFastest;
    ASSERT_TRUE(b.Backup({Origem("*")}, Arquivo()));

    const QByteArray bruto = Le(Arquivo());
    // Header: no title, total, count.
    EXPECT_EQ(Int(bruto, 0), 0);
    EXPECT_EQ(Int(bruto, 4), 140000);
    EXPECT_EQ(Int(bruto, 8), 3);
    // The empty file's entry: name, date, marker and a single 0.
    const QByteArray nomeVazio = QFile::encodeName(Origem("a_vazio.dat"));
    EXPECT_EQ(Int(bruto, 12), nomeVazio.size());
    EXPECT_EQ(bruto.mid(16, nomeVazio.size()), nomeVazio);
    qint64 p = 16 + nomeVazio.size();
    EXPECT_EQ(quint32(Int(bruto, p)), DataHoraDos(kDataFonte));
    EXPECT_EQ(bruto.mid(p + 4, 4), QByteArray("EC2\0", 4));
    EXPECT_EQ(Int(bruto, p + 8), 0);
    EXPECT_EQ(Int(bruto, bruto.size() - 4), 0);

    const TArquivoLido lido = LeitorIndependente(Arquivo());
    ASSERT_TRUE(lido.erro.isEmpty()) << lido.erro.toStdString();
    ASSERT_EQ(lido.entradas.size(), 3u);
    EXPECT_TRUE(lido.entradas[0].blocos.empty());
    // Random bytes do not shrink: a full chunk does not fit the 16 384-byte buffer and is
    // stored with a negative length; the short last one still fits once deflated.
    ASSERT_EQ(lido.entradas[1].blocos.size(), 3u);
    EXPECT_EQ(lido.entradas[1].blocos[0], -16384);
    EXPECT_EQ(lido.entradas[1].blocos[1], -16384);
    EXPECT_GT(lido.entradas[1].blocos[2], 40000 - 2 * 16384);
    EXPECT_EQ(lido.entradas[1].dados, aleatorio);
    for (qint32 l : lido.entradas[2].blocos) EXPECT_GT(l, 0);
    EXPECT_EQ(lido.entradas[2].dados, texto);

    ASSERT_TRUE(b.Restore(Arquivo(), Destino()));
    EXPECT_EQ(Le(Destino() + "/a_vazio.dat"), QByteArray());
    EXPECT_TRUE(QFileInfo::exists(Destino() + "/a_vazio.dat"));
    EXPECT_EQ(Le(Destino() + "/b_aleatorio.bin"), aleatorio);
    EXPECT_EQ(Le(Destino() + "/c_texto.txt"), texto);
    for (const char* nome : {"/a_vazio.dat", "/b_aleatorio.bin", "/c_texto.txt"})
        EXPECT_EQ(QFileInfo(Destino() + nome).lastModified(), kDataFonte) << nome;
}

TEST_F(TesteVdBackup, ArquivoPeloStreamDoChamador) {
    Grava(Origem("a.txt"), Texto(30000));
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TvdBackup b;
    b.BackupStream = &buffer;
    ASSERT_TRUE(b.Backup({Origem("a.txt")}, TvdBackup::kNomeStream));
    EXPECT_TRUE(buffer.isOpen());
    buffer.seek(0);
    b.RestoreStream = &buffer;
    ASSERT_TRUE(b.Restore(TvdBackup::kNomeStream, Destino()));
    EXPECT_EQ(Le(Destino() + "/a.txt"), Texto(30000));
}

TEST_F(TesteVdBackup, OnRestoreFileMudaODestinoOuVeta) {
    Grava(Origem("a.txt"), "primeiro");
    Grava(Origem("b.txt"), "segundo");
    TvdBackup b;
    ASSERT_TRUE(b.Backup({Origem("*.txt")}, Arquivo()));
    QStringList restaurados;
    std::vector<quint32> datas;
    b.OnRestoreFile = [&](TvdBackup&, QString& arquivo, quint32 data, bool& restaura) {
        datas.push_back(data);
        if (arquivo.endsWith(QStringLiteral("a.txt"))) arquivo = Destino() + QStringLiteral("/outro/novo.txt");
        else restaura = false;
    };
    b.OnFileRestored = [&](TvdBackup&, QString& arquivo, QFile& stream) {
        EXPECT_TRUE(stream.isOpen());
        restaurados << arquivo;
    };
    ASSERT_TRUE(b.Restore(Arquivo(), Destino()));
    EXPECT_EQ(datas, (std::vector<quint32>{DataHoraDos(kDataFonte), DataHoraDos(kDataFonte)}));
    EXPECT_EQ(restaurados, QStringList{Destino() + QStringLiteral("/outro/novo.txt")});
    EXPECT_EQ(Le(Destino() + "/outro/novo.txt"), QByteArray("primeiro"));
    EXPECT_FALSE(QFileInfo::exists(Destino() + "/b.txt"));
    EXPECT_EQ(b.FilesDone(), 1);
}

TEST_F(TesteVdBackup, ModoIncrementalLigaOSinalDeArquivoEPegaTudo) {
    TvdBackup b;
    EXPECT_EQ(b.Version(), QStringLiteral("5.00"));
    b.SetBackupMode(TBackupMode::bmIncremental);
    EXPECT_TRUE(b.SetArchiveFlag);
    b.SetBackupMode(TBackupMode::bmAll);
    EXPECT_TRUE(b.SetArchiveFlag);  // bmAll leaves it as it was
    b.SetBackupMode(TBackupMode::bmIncremental);
    Grava(Origem("a.txt"), "a");
    Grava(Origem("b.txt"), "b");
    ASSERT_TRUE(b.Backup({Origem("*")}, Arquivo()));
    EXPECT_EQ(b.FilesDone(), 2);
}

TEST_F(TesteVdBackup, ListaDeIdsTemporariaEApagada) {
    Grava(Origem("a.txt"), "a");
    TvdBackup b;
    b.SaveFileID = true;
    QString temporario;
    b.OnProgress = [&](TvdBackup& s, const QString& arquivo, int, bool&) {
        if (temporario.isEmpty() && !arquivo.isEmpty() && arquivo != Origem("a.txt")) temporario = s.CurrentFile();
    };
    ASSERT_TRUE(b.Backup({Origem("a.txt")}, Arquivo()));
    ASSERT_FALSE(temporario.isEmpty());
    EXPECT_TRUE(QFileInfo(temporario).fileName().startsWith(QStringLiteral("FID")));
    EXPECT_FALSE(QFileInfo::exists(temporario));
}

// --- Collection ---

TEST_F(TesteVdBackup, ListaDeIdsVemPrimeiroEFicaForaDaContagem) {
    Grava(Origem("Dados.TXT"), Texto(1000));
    Grava(Origem("b.bin"), Aleatorio(500, 2));
    TvdBackup b;
    b.SaveFileID = true;
    // The archive lies in the folder the pattern covers, and b.bin is named twice.
    const QString arquivo = Origem("copia.cpa");
    ASSERT_TRUE(b.Backup({Origem("*"), Origem("b.bin")}, arquivo));
    EXPECT_EQ(b.FileCount(), 2);
    EXPECT_EQ(b.FilesDone(), 2);

    const TArquivoLido lido = LeitorIndependente(arquivo);
    ASSERT_TRUE(lido.erro.isEmpty()) << lido.erro.toStdString();
    ASSERT_EQ(lido.entradas.size(), 3u);
    EXPECT_EQ(lido.contagem, 2);
    EXPECT_EQ(lido.entradas[0].nome, QByteArray("FILE:LIST"));
    const QByteArray esperado = QFile::encodeName(Origem("Dados.TXT")) + '\t' + QByteArray::number(DataHoraDos(kDataFonte)) +
                                "=1000\r\n" + QFile::encodeName(Origem("b.bin")) + '\t' +
                                QByteArray::number(DataHoraDos(kDataFonte)) + "=500\r\n";
    EXPECT_EQ(lido.entradas[0].dados, esperado);
    EXPECT_EQ(lido.total, 1500 + esperado.size());
    EXPECT_EQ(lido.entradas[1].nome, QFile::encodeName(Origem("Dados.TXT")));
    EXPECT_EQ(lido.entradas[2].nome, QFile::encodeName(Origem("b.bin")));

    for (TRestoreMode modo : {TRestoreMode::rmAll, TRestoreMode::rmNoOverwrite, TRestoreMode::rmNewer,
                              TRestoreMode::rmExisting, TRestoreMode::rmExistingNewer}) {
        QDir(Destino()).removeRecursively();
        QDir().mkpath(Destino());
        b.RestoreMode = modo;
        ASSERT_TRUE(b.Restore(arquivo, Destino()));
        const QStringList escritos = QDir(Destino()).entryList(QDir::Files);
        EXPECT_FALSE(escritos.contains(QStringLiteral("FILE:LIST"))) << int(modo);
        EXPECT_EQ(escritos.size(), modo == TRestoreMode::rmExisting || modo == TRestoreMode::rmExistingNewer ? 0 : 2)
            << int(modo);
    }
    b.RestoreMode = TRestoreMode::rmAll;
    ASSERT_TRUE(b.Restore(arquivo, Destino()));
    EXPECT_EQ(Le(Destino() + "/Dados.TXT"), Texto(1000));  // the name keeps its case
    EXPECT_FALSE(QFileInfo::exists(Destino() + "/dados.txt"));
}

TEST_F(TesteVdBackup, SubpastasAntesDosArquivosDaPasta) {
    Grava(Origem("raiz.txt"), "r");
    Grava(Origem("sub/um.txt"), "1");
    Grava(Origem("sub/neto/dois.txt"), "2");
    Grava(Origem("sub/neto/fora.bin"), "b");
    TvdBackup b;
    QStringList lista;
    b.ListaArquivos(Origem("*.txt") + QStringLiteral(" /s"), lista, Arquivo());
    EXPECT_EQ(lista, QStringList({Origem("sub/neto/dois.txt"), Origem("sub/um.txt"), Origem("raiz.txt")}));
    QStringList semSubpastas;
    b.ListaArquivos(Origem("*.txt"), semSubpastas, Arquivo());
    EXPECT_EQ(semSubpastas, QStringList({Origem("raiz.txt")}));
    // "/s" inside a path ("/sub") is a folder, not the switch.
    QStringList naSubpasta;
    b.ListaArquivos(Origem("sub/*.txt"), naSubpasta, Arquivo());
    EXPECT_EQ(naSubpasta, QStringList({Origem("sub/um.txt")}));
}

// --- Volumes ---

class TesteVolumes : public TesteVdBackup {
protected:
    QByteArray texto = Texto(100000);
    QByteArray aleatorio = Aleatorio(40000, 1);
    void SetUp() override {
        Grava(Origem("a_vazio.dat"), {});
        Grava(Origem("b_texto.txt"), texto);
        Grava(Origem("c_aleatorio.bin"), aleatorio);
        TvdBackup b;
        b.MaxSize = 40000;
        b.CompressionLevel = TCompressionLevel::clFastest;
        std::vector<int> discos;
        b.OnNeedDisk = [&](TvdBackup&, quint16 d, bool&) { discos.push_back(d); };
        ASSERT_TRUE(b.Backup({Origem("*")}, Arquivo()));
        ASSERT_EQ(discos, std::vector<int>{2});
    }
};

TEST_F(TesteVolumes, PrimeiroVolumeTerminaComRegistroDoDisco2) {
    const QByteArray v1 = Le(Arquivo());
    EXPECT_TRUE(v1.endsWith(QByteArray("\0\0\0\0", 4) + QByteArray("\x0c\0\0\0", 4) + "NEXT:DISK002"));
    EXPECT_LE(v1.size(), 40000);
    const QByteArray v2 = Le(Caminho("x.002"));
    EXPECT_TRUE(v2.startsWith(QByteArray("EC2\0", 4)));
    EXPECT_TRUE(v2.endsWith(QByteArray(8, '\0')));  // the file's last 0, then the archive's end
    const TArquivoLido lido = LeitorIndependente(Arquivo());
    ASSERT_TRUE(lido.erro.isEmpty()) << lido.erro.toStdString();
    ASSERT_EQ(lido.entradas.size(), 3u);
    EXPECT_EQ(lido.entradas[2].dados, aleatorio);  // the third file goes on in the second volume
}

TEST_F(TesteVolumes, RestauracaoPedeODisco2EContinuaOMesmoArquivo) {
    TvdBackup b;
    std::vector<int> pedidos;
    b.OnNeedDisk = [&](TvdBackup&, quint16 d, bool&) { pedidos.push_back(d); };
    ASSERT_TRUE(b.Restore(Arquivo(), Destino()));
    EXPECT_EQ(pedidos, std::vector<int>{2});
    EXPECT_EQ(Le(Destino() + "/b_texto.txt"), texto);
    EXPECT_EQ(Le(Destino() + "/c_aleatorio.bin"), aleatorio);
    EXPECT_EQ(QFileInfo(Destino() + "/c_aleatorio.bin").lastModified(), kDataFonte);
    EXPECT_EQ(b.FilesDone(), 3);
}

TEST_F(TesteVolumes, SemManipuladorPerguntaPelaMensagemECancelarPara) {
    QStringList perguntas;
    DefineRespostaMensagens([&](TvdMsgType tipo, const QString& texto) {
        EXPECT_EQ(tipo, TvdMsgType::vdmtOKCancel);
        perguntas << texto;
        return 2;  // Cancelar
    });
    TvdBackup b;
    EXPECT_FALSE(b.Restore(Arquivo(), Destino()));
    DefineRespostaMensagens({});
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_EQ(perguntas.front(), QStringLiteral("Please insert disk 2 and click OK to continue."));
    EXPECT_EQ(b.ErrorCode(), 0);
    // What the first volume held stays; nothing of the second one is written.
    EXPECT_EQ(Le(Destino() + "/b_texto.txt"), texto);
    const QByteArray parcial = Le(Destino() + "/c_aleatorio.bin");
    EXPECT_GT(parcial.size(), 0);
    EXPECT_LT(parcial.size(), aleatorio.size());
    EXPECT_EQ(parcial, aleatorio.left(parcial.size()));
}

TEST_F(TesteVolumes, VolumeQueFaltaEPedidoAteOCancelar) {
    QFile::remove(Caminho("x.002"));
    TvdBackup b;
    int pedidos = 0;
    b.OnNeedDisk = [&](TvdBackup&, quint16, bool& continuar) { continuar = ++pedidos < 3; };
    EXPECT_FALSE(b.Restore(Arquivo(), Destino()));
    EXPECT_EQ(pedidos, 3);
}

TEST_F(TesteVdBackup, MilesimoVolumeERecusadoComCodigo4) {
    // Every volume after the first holds one stored chunk: 999 volumes take 998 chunks.
    Grava(Origem("grande.bin"), Aleatorio(999 * 16384, 21));
    TvdBackup b;
    Observa(b);
    b.MaxSize = 16500;
    int ultimo = 0;
    b.OnNeedDisk = [&](TvdBackup&, quint16 d, bool&) { ultimo = d; };
    EXPECT_FALSE(b.Backup({Origem("grande.bin")}, Arquivo()));
    EXPECT_EQ(erros, std::vector<int>{4});
    EXPECT_EQ(ultimo, 999);
    EXPECT_TRUE(QFileInfo::exists(Caminho("x.999")));
    EXPECT_FALSE(QFileInfo::exists(Caminho("x.000")));
}

// --- Restore modes ---

struct TCasoModo {
    const char* nome;
    TRestoreMode modo;
    int alvo;  // 0 none, -1 older than stored, 1 same date as stored, 2 newer
    bool restaura;
};

class TesteModos : public TesteVdBackup, public ::testing::WithParamInterface<TCasoModo> {};

TEST_P(TesteModos, DecideSeEscreve) {
    const TCasoModo& caso = GetParam();
    Grava(Origem("a.txt"), "guardado");
    TvdBackup b;
    ASSERT_TRUE(b.Backup({Origem("a.txt")}, Arquivo()));
    const QString alvo = Destino() + "/a.txt";
    if (caso.alvo != 0)
        Grava(alvo, "existente",
              caso.alvo == -1 ? kDataFonte.addDays(-1) : caso.alvo == 1 ? kDataFonte : kDataFonte.addDays(1));
    b.RestoreMode = caso.modo;
    ASSERT_TRUE(b.Restore(Arquivo(), Destino()));
    const QByteArray esperado = caso.restaura ? "guardado" : caso.alvo == 0 ? QByteArray() : QByteArray("existente");
    EXPECT_EQ(Le(alvo), esperado);
    EXPECT_EQ(b.FilesDone(), caso.restaura ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TesteModos,
    ::testing::Values(TCasoModo{"todos sobre existente", TRestoreMode::rmAll, 1, true},
                      TCasoModo{"sem sobrescrever ausente", TRestoreMode::rmNoOverwrite, 0, true},
                      TCasoModo{"sem sobrescrever existente", TRestoreMode::rmNoOverwrite, -1, false},
                      TCasoModo{"mais novo ausente", TRestoreMode::rmNewer, 0, true},
                      TCasoModo{"mais novo sobre mais antigo", TRestoreMode::rmNewer, -1, true},
                      TCasoModo{"mais novo sobre mesma data", TRestoreMode::rmNewer, 1, false},
                      TCasoModo{"mais novo sobre mais novo", TRestoreMode::rmNewer, 2, false},
                      TCasoModo{"existentes ausente", TRestoreMode::rmExisting, 0, false},
                      TCasoModo{"existentes existente", TRestoreMode::rmExisting, 2, true},
                      TCasoModo{"existentes mais novos mesma data", TRestoreMode::rmExistingNewer, 1, false},
                      TCasoModo{"existentes mais novos mais antigo", TRestoreMode::rmExistingNewer, -1, true},
                      TCasoModo{"existentes mais novos ausente", TRestoreMode::rmExistingNewer, 0, false}),
    [](const auto& info) { return NomeCaso(info.param.nome); });

// --- Stored names ---

// An archive of one file under a name chosen by the test, written with the published layout.
QByteArray ArquivoComNome(const QByteArray& nome, const QByteArray& dados) {
    const auto i32 = [](qint32 v) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i) b[i] = char((quint32(v) >> (8 * i)) & 0xFF);
        return b;
    };
    QByteArray b = i32(0) + i32(qint32(dados.size())) + i32(1);
    b += i32(qint32(nome.size())) + nome + i32(qint32(DataHoraDos(kDataFonte))) + QByteArray("EC2\0", 4);
    if (!dados.isEmpty()) b += i32(-qint32(dados.size())) + dados;
    b += i32(0) + i32(0);
    return b;
}

struct TCasoNome {
    const char* nome;
    QByteArray guardado;
    bool caminhoCompleto;
    const char* esperado;  // relative to the target folder; nullptr: refused with code 1
};

class TesteNomesGuardados : public TesteVdBackup, public ::testing::WithParamInterface<TCasoNome> {};

TEST_P(TesteNomesGuardados, FicaDentroDaPastaDestino) {
    const TCasoNome& caso = GetParam();
    QFile f(Arquivo());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ArquivoComNome(caso.guardado, "conteudo"));
    f.close();
    const QString destino = Caminho("alvo/interno");
    QDir().mkpath(destino);
    TvdBackup b;
    Observa(b);
    b.RestoreFullPath = caso.caminhoCompleto;
    const bool ok = b.Restore(Arquivo(), destino);
    // Everything written lies under the target folder.
    QStringList fora;
    for (const QString& pasta : {dir.path(), Caminho("alvo")}) {
        for (const QFileInfo& i : QDir(pasta).entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
            if (i.fileName() != QStringLiteral("x.cpa")) fora << i.absoluteFilePath();
    }
    EXPECT_TRUE(fora.isEmpty()) << fora.join(", ").toStdString();
    if (caso.esperado == nullptr) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(erros, std::vector<int>{1});
        EXPECT_TRUE(QDir(destino).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    } else {
        EXPECT_TRUE(ok);
        EXPECT_EQ(Le(destino + QLatin1Char('/') + QString::fromUtf8(caso.esperado)), QByteArray("conteudo"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TesteNomesGuardados,
    ::testing::Values(TCasoNome{"caminho nosso so o nome", "/home/granja/Dados/Banco.FDB", false, "Banco.FDB"},
                      TCasoNome{"caminho nosso completo", "/home/granja/Dados/Banco.FDB", true, "home/granja/Dados/Banco.FDB"},
                      TCasoNome{"windows so o nome", "c:\\vandorel\\dados\\bdmr.mdb", false, "bdmr.mdb"},
                      TCasoNome{"windows completo sem drive", "c:\\vandorel\\dados\\bdmr.mdb", true, "vandorel/dados/bdmr.mdb"},
                      TCasoNome{"ponto ponto completo", "/home/../../../fora.txt", true, nullptr},
                      TCasoNome{"ponto ponto so o nome", "dados/../fora.txt", false, nullptr},
                      TCasoNome{"ponto ponto windows", "c:\\dados\\..\\..\\fora.txt", true, nullptr},
                      TCasoNome{"nome que termina na pasta", "/home/granja/", false, nullptr}),
    [](const auto& info) { return NomeCaso(info.param.nome); });

// --- Errors ---

TEST_F(TesteVdBackup, ArquivoInexistenteRetornaFalsoSemMensagemNemEvento) {
    int eventos = 0;
    DefineRespostaMensagens([&](TvdMsgType, const QString&) {
        ++eventos;
        return 1;
    });
    TvdBackup b;
    Observa(b);
    b.OnProgress = [&](TvdBackup&, const QString&, int, bool&) { ++eventos; };
    EXPECT_FALSE(b.Restore(Caminho("nao_existe.cpa"), Destino()));
    DefineRespostaMensagens({});
    EXPECT_EQ(eventos, 0);
    EXPECT_TRUE(erros.empty());
    EXPECT_EQ(b.ErrorCode(), 0);
}

TEST_F(TesteVdBackup, ErroSemOnErrorViraExcecaoComOTexto) {
    TvdBackup b;
    Grava(Origem("a.txt"), "a");
    try {
        b.Backup({Origem("a.txt")}, Caminho("pasta_que_nao_existe/x.cpa"));
        FAIL() << "sem exceção";
    } catch (const EvdErroBackup& e) {
        EXPECT_EQ(e.Codigo(), 4);
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Cannot write to archive"));
    }
}

TEST_F(TesteVdBackup, ArquivoDe2GiBERecusadoAntesDeEscrever) {
    QFile grande(Origem("grande.bin"));
    QDir().mkpath(Caminho("origem"));
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    if (!grande.resize(Q_INT64_C(2147483648))) GTEST_SKIP() << "o sistema de arquivos não cria o arquivo esparso";
    grande.close();
    TvdBackup b;
    Observa(b);
    EXPECT_FALSE(b.Backup({Origem("grande.bin")}, Arquivo()));
    EXPECT_EQ(erros, std::vector<int>{1});
    EXPECT_FALSE(QFileInfo::exists(Arquivo()));
    QFile::remove(Origem("grande.bin"));
}

TEST_F(TesteVdBackup, ParadaPeloProgressoDeixaOArquivoSemFim) {
    Grava(Origem("a.bin"), Aleatorio(100000, 4));
    TvdBackup b;
    Observa(b);
    int chamadas = 0;
    b.OnProgress = [&](TvdBackup&, const QString& arquivo, int, bool& continuar) {
        if (!arquivo.isEmpty() && ++chamadas == 2) continuar = false;
    };
    EXPECT_FALSE(b.Backup({Origem("a.bin")}, Arquivo()));
    EXPECT_TRUE(erros.empty());
    EXPECT_FALSE(LeitorIndependente(Arquivo()).fimEncontrado);
}

// A damaged archive: cut short or with a changed byte. The restore fails and writes
// nothing outside the target folder, and no file it could not complete stays behind.
struct TCasoDano {
    const char* nome;
    std::function<QByteArray(const QByteArray&)> danifica;
};

class TesteArquivoDanificado : public TesteVdBackup, public ::testing::WithParamInterface<TCasoDano> {};

TEST_P(TesteArquivoDanificado, ERecusado) {
    Grava(Origem("a.txt"), Texto(50000));
    Grava(Origem("b.bin"), Aleatorio(30000, 8));
    TvdBackup b;
    ASSERT_TRUE(b.Backup({Origem("a.txt"), Origem("b.bin")}, Arquivo()));
    const QByteArray danificado = GetParam().danifica(Le(Arquivo()));
    QFile f(Arquivo());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(danificado);
    f.close();

    Observa(b);
    bool ok = true;
    try {
        ok = b.Restore(Arquivo(), Destino());
    } catch (const EvdErroBackup& e) {
        ok = false;
        EXPECT_TRUE(e.Codigo() == 3 || e.Codigo() == 5) << e.Codigo();
    }
    EXPECT_FALSE(ok);
    const QStringList raiz = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString& nome : raiz)
        EXPECT_TRUE(nome == "x.cpa" || nome == "origem" || nome == "destino") << nome.toStdString();
    // What was restored is whole; a file cut off is not left as if it were.
    if (QFileInfo::exists(Destino() + "/a.txt")) EXPECT_EQ(Le(Destino() + "/a.txt"), Texto(50000));
    EXPECT_FALSE(QFileInfo::exists(Destino() + "/b.bin") && Le(Destino() + "/b.bin") != Aleatorio(30000, 8));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TesteArquivoDanificado,
    ::testing::Values(
        TCasoDano{"vazio", [](const QByteArray&) { return QByteArray(); }},
        TCasoDano{"cabecalho pela metade", [](const QByteArray& b) { return b.left(6); }},
        TCasoDano{"cortado no primeiro arquivo", [](const QByteArray& b) { return b.left(b.size() / 4); }},
        TCasoDano{"cortado no segundo arquivo", [](const QByteArray& b) { return b.left(b.size() - 1000); }},
        TCasoDano{"sem o fim", [](const QByteArray& b) { return b.left(b.size() - 4); }},
        TCasoDano{"marcador trocado",
                  [](const QByteArray& b) {
                      QByteArray d = b;
                      const int i = int(d.indexOf(QByteArray("EC2\0", 4)));
                      d[i + 2] = '3';
                      return d;
                  }},
        TCasoDano{"bloco comprimido alterado",
                  [](const QByteArray& b) {
                      QByteArray d = b;
                      const int i = int(d.indexOf(QByteArray("EC2\0", 4)));
                      d[i + 8 + 40] = char(d[i + 8 + 40] ^ 0x5A);
                      return d;
                  }},
        TCasoDano{"comprimento de bloco enorme",
                  [](const QByteArray& b) {
                      QByteArray d = b;
                      const int i = int(d.indexOf(QByteArray("EC2\0", 4)));
                      d[i + 7] = char(0x10);
                      return d;
                  }},
        TCasoDano{"comprimento de nome negativo",
                  [](const QByteArray& b) {
                      QByteArray d = b;
                      d[15] = char(0xF0);
                      return d;
                  }}),
    [](const auto& info) { return NomeCaso(info.param.nome); });

TEST(MensagemBackup, TrocaOsValoresEResponde) {
    QString visto;
    DefineRespostaMensagens([&](TvdMsgType, const QString& texto) {
        visto = texto;
        return 1;
    });
    EXPECT_EQ(MensagemBackup(QStringLiteral("Disco %p de %p"), {QStringLiteral("2"), QStringLiteral("3")}), 1);
    DefineRespostaMensagens({});
    EXPECT_EQ(visto, QStringLiteral("Disco 2 de 3"));
}

TEST(DataHoraDos, IdaEVoltaComResolucaoDeDoisSegundos) {
    const QDateTime t(QDate(2026, 12, 24), QTime(23, 59, 59));
    const quint32 dos = DataHoraDos(t);
    EXPECT_EQ(dos >> 16, quint32(((2026 - 1980) << 9) | (12 << 5) | 24));
    EXPECT_EQ(DataHoraDeDos(dos), QDateTime(QDate(2026, 12, 24), QTime(23, 59, 58)));
}

TEST(DataHoraDos, DataForaDaFaixaViraInicioDe1980) {
    EXPECT_EQ(DataHoraDeDos(DataHoraDos(QDateTime(QDate(1970, 1, 1), QTime(0, 0)))), QDateTime(QDate(1980, 1, 1), QTime(0, 0)));
}

}  // namespace
