#pragma once
// What decides the copy of an Access file into a new Firebird database: the ordered table
// lists of the two editions, the customer tables found in the file and made in the target,
// the data fixes on the working copy, and the fixes on the target after the copy.
#include "maintenance/conversao/AjustesAccess.h"
#include "maintenance/conversao/LeitorAccess.h"
#include "maintenance/conversao/TabelasImportacao.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TvdConnection;

// Edition codes of the conversion.
constexpr int kEdicaoPrincipal = 10;
constexpr int kEdicaoMultiplicador = 12;

// Each target table (upper case) with the tables its foreign keys name (upper case).
using TChavesTabelas = QMap<QString, QSet<QString>>;

class TConversaoFirebirdController {
public:
    // Customer tables of the working copy (VerificaTabelasClientes).
    bool TemRegraSendral = false;
    bool TemSolvenia = false;
    bool TemUlmbrook = false;
    bool TemRacaGaldren = false;
    // The integrator of the file being converted (LeIntegradora fills it for the run).
    QString NomeIntegradora;

    // ---- table lists ------------------------------------------------------------------------
    // The edition's list in copy order; nothing for a code other than 10 and 12.
    void CarregaTabelas(int edicao, TTabelasImportacao& lista) const;
    // Announces the count once, then imports every entry in list order; with the target's
    // foreign keys, in the order OrdenaPorChaves gives.
    void ImportaTabelas(int edicao, TImportacao& importacao) const;
    void ImportaTabelas(int edicao, TImportacao& importacao, const TChavesTabelas& chaves) const;
    // The list reordered so that every table comes after the listed tables its foreign keys name
    // (a target table filled from a listed one counts as that one, see TabelaOrigemDerivada); the
    // list's own order wherever the keys leave a choice. A cycle is broken in list order.
    static void OrdenaPorChaves(TTabelasImportacao& lista, const TChavesTabelas& chaves);
    // The foreign keys of the target database.
    static TChavesTabelas ChavesEstrangeiras(TvdConnection& destino);
    // A target table the conversion fills from a listed table of the file ("EFABRACAO" from
    // "EMRRACAO": the farm's rations become the feed mill's, so the work schedule's ration holds);
    // empty for the others.
    static QString TabelaOrigemDerivada(const QString& tabelaDestino);
    // After `tabela` was copied: fills the target tables made from it. Raises on a refusal.
    static void PreencheDerivadas(const QString& tabela, TvdConnection& destino);
    // Whether PreencheDerivadas fills anything after `tabela`.
    static bool TemDerivadas(const QString& tabela);
    // The tables of the file that the edition's list does not name (system tables aside), each logged.
    QStringList TabelasNaoListadas(int edicao, TBaseAccess& origem) const;
    // The target's name of a listed table (Firebird names hold at most 31 characters).
    static QString NomeTabelaDestino(const QString& tabela);
    bool IntegradoraOrvisto() const;

    // ---- the Access working copy -----------------------------------------------------------
    static bool ExisteTabela(const QString& tabela, TBaseAccess& origem);
    // The four checks, each setting its flag.
    void VerificaTabelasClientes(TBaseAccess& origem);
    // What a run detects: the integrator's name; the Sendral and Solvenia tables only for the
    // multiplier edition of a file with an integrator; the Ulmbrook and Galdren tables always.
    void DetectaTabelasClientes(int edicao, TBaseAccess& origem);
    // nmIntegradora of the first row of emrConfigIntegradora; empty on any error. Kept in NomeIntegradora.
    QString LeIntegradora(TBaseAccess& origem);
    // The whole table; raises when the file lacks it.
    static const TTabelaAccess& AbreTabela(TBaseAccess& origem, const QString& tabela);
    // The common fixes, then those of the edition (each edition's all or nothing); errors propagate.
    void AjustaBanco(int edicao, TBaseAccess& origem) const;
    // Opens the Access file (read by the reader program, LeitorAccessProcesso.h) as a working copy held in memory.
    static std::unique_ptr<TBaseAccess> ConectaAccess(const QString& arquivoAccess);

    // ---- the Firebird target ---------------------------------------------------------------
    void CriaTabelasIntegradora(TvdConnection& destino) const;
    void CriaTabelasUlmbrook(TvdConnection& destino) const;
    void CriaTabelaRacaGaldren(TvdConnection& destino) const;
    static bool IntegradoraBrisca(TvdConnection& destino);
    // Causes 26, 30 and 55 get a discard link and 26, 35 and 56 a death link when they have none of
    // death, discard or downgrading; the keys come from the table's generator.
    static void AjustaCausasBrisca(TvdConnection& destino);
    static void RecalculaCustos(TvdConnection& destino);
    static void LimpaTabela(TvdConnection& destino, const QString& tabela);
    // The statement LimpaTabela runs, for a script.
    static QString ComandoLimpaTabela(const QString& tabela);

    // ---- files -----------------------------------------------------------------------------
    // <pasta>temp/<tabela>.txt; the folder defaults to the data folder.
    static QString CaminhoScript(const QString& tabela, const QString& pasta = {});
    // The new database's section of BD_CONFIG.ini in the data folder: its folder and file, opened
    // by the embedded engine (no host, port or client library).
    static bool ConfiguraFirebird(const QString& caminhoNovoBanco);
    // The empty target made from the schema scripts at pasta + arquivoBanco (an old file there is
    // replaced) and the Access file copied over its working copy. False for another edition;
    // raises "Arquivo nao encontrado: " when the Access file is missing.
    // criaBanco, when given, puts the empty database at the path instead of the schema scripts.
    static bool CopiaBancos(int edicao, const QString& pasta, const QString& arquivoBanco, const QString& copiaTrabalho,
                            const QString& arquivoAccess, const std::function<void(const QString&)>& criaBanco = {});
    // The Firebird user and password of the settings (the edition's section of BD_CONFIG.ini),
    // whatever kind of database it names now.
    static void Credenciais(QString& usuario, QString& senha);
    // A connection to the new database through the embedded engine.
    static std::unique_ptr<TvdConnection> ConectaFirebird(const QString& caminhoNovoBanco, const QString& nomeConexao);
};
