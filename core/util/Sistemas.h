#pragma once
// The product editions this suite ships as, and how the running program finds its own.
#include <QColor>
#include <QString>
#include <memory>

class ISistema {
public:
    virtual ~ISistema() = default;
    virtual QString GetTitulo() const = 0;
    virtual QString GetNomeBanco() const = 0;
    virtual QString GetNomeBancoDemonstracao() const = 0;
    virtual int GetCodigo() const = 0;
    virtual QString GetSecaoConexao() const = 0;
    virtual QColor GetCorTema() const = 0;
};
using ISistemaPtr = std::shared_ptr<const ISistema>;

class TVandorelSistemas : public ISistema {
public:
    QColor GetCorTema() const override { return QColor(0, 176, 245); }
};

class TMirel : public TVandorelSistemas {
public:
    QString GetTitulo() const override { return QStringLiteral("Mirel Comercial"); }
    QString GetNomeBanco() const override { return QStringLiteral("bdmr"); }
    QString GetNomeBancoDemonstracao() const override { return QStringLiteral("bdmrDemonstracao"); }
    int GetCodigo() const override { return 10; }
    QString GetSecaoConexao() const override { return QStringLiteral("ConexaoMirel"); }
};

class TMirelMult : public TVandorelSistemas {
public:
    QString GetTitulo() const override { return QStringLiteral("Mirel Multiplicadora"); }
    QString GetNomeBanco() const override { return QStringLiteral("bdmrMult"); }
    QString GetNomeBancoDemonstracao() const override { return QStringLiteral("bdmrDemonstracaoMULT"); }
    int GetCodigo() const override { return 12; }
    QString GetSecaoConexao() const override { return QStringLiteral("ConexaoMULT"); }
};

class TFabricaSistema {
public:
    // Empty for a code without an edition.
    static ISistemaPtr GetSistema(int codigo);
    // The program file name, compared upper-cased with "MIREL.EXE"/"MIREL_MULT.EXE";
    // the Linux program names without extension ("mirel", "mirel_mult") count as the same files.
    static ISistemaPtr GetSistemaPorArquivo(const QString& arquivo);
    // The edition of the running program; a program under another name (a test, a tool) runs as Mirel.
    static ISistemaPtr GetSistemaExecutavel();
};
