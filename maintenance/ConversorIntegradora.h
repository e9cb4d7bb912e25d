#pragma once
// A database delivered configured for an integrator becomes a plain one, once, at start:
// after a safety copy, a fixed list of statements runs in one transaction. The row of
// emrConfigIntegradora is one of the things deleted, so the next start finds no integrator.
#include "core/util/Excecoes.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TvdConnection;

enum class TTipoIntegradora { NONE, Velmora, Astrava, Pendrel, Varnel, Osmarin, Brisca };

class EConversorIndefinido : public EvdErro {
public:
    using EvdErro::EvdErro;
};
class EConexaoIndefinida : public EvdErro {
public:
    using EvdErro::EvdErro;
};
class EErroConversaoPadrao : public EvdErro {
public:
    using EvdErro::EvdErro;
};

class IConversorPadrao {
public:
    virtual ~IConversorPadrao() = default;
    virtual const QStringList& GetLista() const = 0;
    // 1: Access ("Data Source"), 3: Firebird ("DbName").
    virtual int TipoBanco() const = 0;
    // The database's path out of a connection text of name=value lines.
    virtual QString RetornaCaminhoBanco(const QString& conexao) const = 0;
};
using IConversorPadraoPtr = std::shared_ptr<IConversorPadrao>;

class TConversor : public IConversorPadrao {
public:
    ~TConversor() override = default;
    const QStringList& GetLista() const override { return m_lista; }
    QString RetornaCaminhoBanco(const QString& conexao) const override;

    // The integrator scripts the release update would apply ("IntegradoraFB.sql" and
    // "Integradora.sql"): deleted where the update reads them, when that folder can be written.
    virtual void ApagaScriptsIntegradora();
    // Where the scripts are deleted (tests point it elsewhere); empty: the release update's folder.
    static void DefinePastaScripts(const QString& pasta);

protected:
    TConversor() = default;
    // The constructor's work: fills the list, then deletes the scripts.
    void Inicializa();
    virtual void PreencheLista() = 0;
    QStringList m_lista;
};

class TConversorFirebird : public TConversor {
public:
    TConversorFirebird() { Inicializa(); }
    int TipoBanco() const override { return 3; }

protected:
    struct SemInicializar {};
    explicit TConversorFirebird(SemInicializar) {}
    void PreencheLista() override;
};

class TConversorNorvia : public TConversorFirebird {
public:
    TConversorNorvia() : TConversorFirebird(SemInicializar{}) { Inicializa(); }

protected:
    void PreencheLista() override;
};

class IIntegradora {
public:
    virtual ~IIntegradora() = default;
    virtual IConversorPadraoPtr GetConversor() const = 0;
    // Runs the converter's statements on the connection, in order (the caller holds the transaction).
    virtual void Executa(TvdConnection& conexao) = 0;
    virtual QString NomeBackup() const = 0;
};
using IIntegradoraPtr = std::shared_ptr<IIntegradora>;

class TIntegradoraPadrao : public IIntegradora {
public:
    // Throws EConversorIndefinido without a converter.
    explicit TIntegradoraPadrao(IConversorPadraoPtr conversor);
    IConversorPadraoPtr GetConversor() const override { return m_conversor; }
    void Executa(TvdConnection& conexao) override;
    QString NomeBackup() const override;
    static void ExecutaLista(TvdConnection& conexao, const QStringList& lista);

private:
    IConversorPadraoPtr m_conversor;
};

class TVelmora : public TIntegradoraPadrao {
public:
    using TIntegradoraPadrao::TIntegradoraPadrao;
};
class TAstrava : public TIntegradoraPadrao {
public:
    using TIntegradoraPadrao::TIntegradoraPadrao;
};
class TPendrel : public TIntegradoraPadrao {
public:
    using TIntegradoraPadrao::TIntegradoraPadrao;
};
class TVarnel : public TIntegradoraPadrao {
public:
    using TIntegradoraPadrao::TIntegradoraPadrao;
};
class TOsmarin : public TIntegradoraPadrao {
public:
    using TIntegradoraPadrao::TIntegradoraPadrao;
};
class TBrisca : public TIntegradoraPadrao {
public:
    using TIntegradoraPadrao::TIntegradoraPadrao;
};

class TFabricaConversorPadrao {
public:
    // TConversorNorvia for Brisca, TConversorFirebird for every other kind (NONE included).
    static IConversorPadraoPtr CriaConversor(TTipoIntegradora tipo);
};

class TFabricaPadraoIntegradora {
public:
    // The kind whose name equals `nome` without regard to letter case; NONE when none does.
    static TTipoIntegradora GetTipo(const QString& nome);
    static QString NomeTipo(TTipoIntegradora tipo);
    // The integrator of that name, or none. The converter is made (and the scripts deleted) either way.
    static IIntegradoraPtr CriaIntegradora(const QString& nome);
};

using TGanchoCopiaConversao = std::function<bool(const QString& arquivoBackup)>;

class TConversorController {
public:
    // The connection is not owned.
    TConversorController(IIntegradoraPtr integradora, TvdConnection* conexao);
    // Makes the safety copy; without one nothing is converted.
    TGanchoCopiaConversao gancho;

    void Executa();
    // True only when the connection exists, is closed and opens.
    bool Conecta();
    // One transaction: every statement or none. Throws EErroConversaoPadrao.
    void Converte();

private:
    IIntegradoraPtr m_integradora;
    TvdConnection* m_conexao;
    QString m_dataManutencao;
};

namespace uvdConversorController {
// The integrator the database is configured for: accents removed, blanks trimmed; empty without one.
QString LeNomeIntegradora();
// The start-up run, with the start-time maintenance's safety copy as the hook.
void ExecutaConversaoIntegradora();
// The same with another hook (none: nothing is converted).
void ExecutaConversaoIntegradora(const TGanchoCopiaConversao& gancho);
}  // namespace uvdConversorController

QString MsgConversorIndefinido();
QString MsgConexaoIndefinida();
