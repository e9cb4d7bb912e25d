#!/usr/bin/env python3
"""Writes share/reports/mrBoletimSanitario.rtm: the sanitary bulletin of one load of animals,
the farm and its responsible, the load with its GTA, and the withdrawal lines of the medicines
(data set "ppAux") and vaccines ("Aux2")."""
from modelos_comum import NEGRITO, campo, grava, linha, rotulo


def marca(nome, col, texto, esq, topo):
    """ "( X ) text": the mark column printed between the brackets."""
    return [rotulo("lbAbre" + nome, "(", esq, topo, 3),
            campo("db" + nome, col, esq + 2, topo, 5, alinhamento="centro", fonte=NEGRITO),
            rotulo("lbFecha" + nome, ")", esq + 7, topo, 3),
            rotulo("lb" + nome, texto, esq + 11, topo, 50)]


def secao(nome, texto, topo):
    return [rotulo(nome, texto, 0, topo, 190, 6, fonte={"negrito": True, "tamanho": 10}),
            linha("ln" + nome, 0, topo + 6, 190)]


def subrelatorio(nome, dados, titulo, coluna_nome, titulo_nome, topo):
    return {
        "tipo": "subrelatorio", "nome": nome, "dados": dados, "esquerda": 0, "topo": topo, "largura": 190, "altura": 10,
        "bandas": {
            "titulo": {"nome": "BandaTitulo" + nome, "altura": 8,
                       "componentes": secao("lbTitulo" + nome, titulo, 1)},
            "cabecalho": {"nome": "BandaCab" + nome, "altura": 6, "componentes": [
                rotulo("lbNome" + nome, titulo_nome, 2, 0, 88, fonte=NEGRITO),
                rotulo("lbData" + nome, "Último uso", 92, 0, 30, fonte=NEGRITO, alinhamento="centro"),
                rotulo("lbLiberacao" + nome, "Liberação", 124, 0, 30, fonte=NEGRITO, alinhamento="centro"),
                rotulo("lbCarencia" + nome, "Carência cumprida", 156, 0, 34, fonte=NEGRITO, alinhamento="centro")]},
            "detalhe": {"nome": "BandaDet" + nome, "altura": 5, "componentes": [
                campo("db" + coluna_nome + nome, coluna_nome, 2, 0, 88, dados=dados),
                campo("dbData" + nome, "Data", 92, 0, 30, dados=dados, formato="dd/MM/yyyy", alinhamento="centro"),
                campo("dbDataLiberacao" + nome, "DataLiberacao", 124, 0, 30, dados=dados, formato="dd/MM/yyyy", alinhamento="centro"),
                campo("dbCarencia" + nome, "Carencia", 156, 0, 34, dados=dados, alinhamento="centro")]},
        },
    }


def detalhe():
    c = []
    c += secao("lbSecaoGranja", "Identificação da Granja", 0)
    y = 8
    c += [rotulo("lbGranja", "Granja:", 2, y, 40, fonte=NEGRITO), campo("dbnmEmpresa", "nmEmpresa", 44, y, 146)]
    y += 6
    c += [rotulo("lbProprietario", "Proprietário:", 2, y, 40, fonte=NEGRITO), campo("dbnmProprietario", "nmProprietario", 44, y, 146)]
    y += 6
    c += [rotulo("lbOrgao", "Nº Cad. Órgão de Defesa:", 2, y, 40, fonte=NEGRITO), campo("dbnmOrgaoEstadual", "nmOrgaoEstadual", 44, y, 50),
          rotulo("lbGeo", "Georreferenciamento:", 98, y, 36, fonte=NEGRITO),
          campo("dbnmGeoreferenciamento", "nmGeoreferenciamento", 134, y, 56)]
    y += 6
    c += [rotulo("lbMunicipio", "Município:", 2, y, 40, fonte=NEGRITO), campo("dbnmMunicipio", "nmMunicipio", 44, y, 100),
          rotulo("lbUF", "UF:", 150, y, 8, fonte=NEGRITO), campo("dbSigla", "Sigla", 160, y, 20)]
    y += 6
    c += [rotulo("lbResponsavelTecnico", "Responsável Técnico:", 2, y, 40, fonte=NEGRITO),
          campo("dbnmResponsavelTecnico", "nmResponsavelTecnico", 44, y, 146)]
    y += 8
    c += [rotulo("lbExploracao", "Tipo de exploração:", 2, y, 40, fonte=NEGRITO)]
    c += marca("CicloCompleto", "flEhCicloCompleto", "Ciclo Completo", 44, y)
    c += marca("Terminador", "flEhTerminador", "Terminador", 94, y)
    c += marca("Reprodutores", "flEhReprodutores", "Reprodutores", 144, y)
    y += 8
    c += [rotulo("lbResponsavelInformacoes", "Responsável pelas informações:", 2, y, 52, fonte=NEGRITO),
          campo("dbnmResponsavelInformacoes", "nmResponsavelInformacoes", 56, y, 134)]
    y += 6
    c += marca("MedHabilitado", "flEhMedHabilitado", "Med. Vet. Habilitado", 44, y)
    c += marca("MedParticular", "flEhMedParticular", "Med. Vet. Particular", 94, y)
    c += marca("Proprietario", "flEhProprietario", "Proprietário", 144, y)
    y += 9
    c += secao("lbSecaoCarga", "Dados da Carga", y)
    y += 8
    c += [rotulo("lbGTA", "GTA:", 2, y, 40, fonte=NEGRITO), campo("dbGTA", "GTA", 44, y, 60, fonte=NEGRITO),
          rotulo("lbdtGTA", "Data de Emissão:", 110, y, 40, fonte=NEGRITO), campo("dbdtGTA", "dtGTA", 150, y, 40, formato="dd/MM/yyyy")]
    y += 6
    c += [rotulo("lbQuantidade", "Quantidade de animais:", 2, y, 40, fonte=NEGRITO), campo("dbquantidade", "quantidade", 44, y, 30, formato="0"),
          rotulo("lbdtCarregamento", "Data do carregamento:", 110, y, 40, fonte=NEGRITO),
          campo("dbdtCarregamento", "dtCarregamento", 150, y, 40, formato="dd/MM/yyyy")]
    y += 6
    c += [rotulo("lbRetirada", "Retirada da ração:", 2, y, 40, fonte=NEGRITO),
          campo("dbdtRetiradaRacao", "dtRetiradaRacao", 44, y, 24, formato="dd/MM/yyyy"),
          campo("dbhrRetiradaRacao", "hrRetiradaRacao", 70, y, 16, formato="HH:mm")]
    y += 8
    c.append(subrelatorio("SubMedicamentos", "ppAux", "Medicamentos e rações medicadas", "nmPrincipioAtivo", "Princípio ativo", y))
    c.append(subrelatorio("SubVacinas", "Aux2", "Vacinas", "nmVacina", "Vacina", y + 12))
    return {"nome": "BandaDetalhe", "altura": y + 24, "componentes": c}


modelo = {
    "formato": "mirel-relatorio",
    "versao": 1,
    "nome": "Boletim Sanitário",
    "pagina": {"papel": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
    "dados": "ppGeral",
    "fonte": {"nome": "Arial", "tamanho": 9},
    "bandas": {
        "cabecalho": {"nome": "BandaCabecalho", "altura": 24, "componentes": [
            rotulo("Titulo", "BOLETIM SANITÁRIO", 30, 12, 130, 7, fonte={"negrito": True, "tamanho": 13}, alinhamento="centro"),
            linha("lnCabecalho", 0, 21, 190)]},
        "detalhe": detalhe(),
        "sumario": {"nome": "BandaSumario", "altura": 30, "componentes": [
            rotulo("lbDeclaracao", "Declaro que as informações acima são verdadeiras.", 2, 6, 186),
            linha("lnAssinatura", 60, 22, 80),
            rotulo("lbAssinatura", "Assinatura do responsável pelas informações", 40, 23, 120, alinhamento="centro")]},
        # the standard footer every report gets carries the page count
        "rodape": {"nome": "BandaRodape", "altura": 6, "componentes": []},
    },
}

grava("mrBoletimSanitario.rtm", modelo)
